// The map databases a test or benchmark runs over: those named in an environment
// variable (paths separated by ":") and those shipped in data/maps.
#pragma once

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

inline std::vector<std::string> MapsOnDisk(const char* variable, const std::string& shippedFolder) {
  std::vector<std::string> paths;
  if (const char* list = std::getenv(variable)) {
    std::string text = list;
    for (size_t begin = 0; begin <= text.size();) {
      size_t colon = text.find(':', begin);
      if (colon == std::string::npos) colon = text.size();
      if (colon > begin) paths.push_back(text.substr(begin, colon - begin));
      begin = colon + 1;
    }
  }
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(shippedFolder, error)) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == ".DAB") paths.push_back(entry.path().string());
  }
  return paths;
}

// The shipped maps seen from a test program.
inline std::string ShippedMapsFolder() {
  return (std::filesystem::path(MIVO_TEST_DATA) / ".." / ".." / "data" / "maps").string();
}
