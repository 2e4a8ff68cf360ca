/*
 * Works out the settings and user-data folders from environment variables, tried in a fixed order
 * with the first usable one winning. Trailing slashes are stripped before the program's own
 * subfolder is added.
 */
#include "platform/config_dir.h"

#include <cstdlib>

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string ConfigFolder() {
  // Taken as given, even when relative, and with no subfolder added, unlike the other sources.
  std::string folder = Environment("MIVO_CONFIG_DIR");
  if (!folder.empty()) return WithoutTrailingSlash(folder);
  // A relative XDG_CONFIG_HOME is invalid and is ignored, as the base directory rules say.
  folder = Environment("XDG_CONFIG_HOME");
  if (!folder.empty() && folder[0] == '/') return WithoutTrailingSlash(folder) + "/mivo";
  folder = Environment("HOME");
  if (!folder.empty()) return WithoutTrailingSlash(folder) + "/.config/mivo";
  return std::string();
}

std::string UserDataFolder() {
  std::string folder = Environment("XDG_DATA_HOME");
  if (!folder.empty() && folder[0] == '/') return WithoutTrailingSlash(folder) + "/mivo";
  folder = Environment("HOME");
  if (!folder.empty()) return WithoutTrailingSlash(folder) + "/.local/share/mivo";
  return std::string();
}
