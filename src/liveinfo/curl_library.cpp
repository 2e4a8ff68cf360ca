#include "liveinfo/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace {

// The run-time name of the library the development package links against.
constexpr const char* kCurlSoname = "libcurl.so.4";

template <typename Function>
bool Find(void* library, const char* name, Function* function) {
  *function = reinterpret_cast<Function>(::dlsym(library, name));
  return *function != nullptr;
}

const CurlLibrary* Open() {
  // Kept open for the rest of the process: handles may outlive any one fetch.
  void* library = ::dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static CurlLibrary curl;
  CURLcode (*globalInit)(long) = nullptr;
  if (!Find(library, "curl_global_init", &globalInit) ||
      !Find(library, "curl_easy_init", &curl.easyInit) ||
      !Find(library, "curl_easy_setopt", &curl.easySetopt) ||
      !Find(library, "curl_easy_perform", &curl.easyPerform) ||
      !Find(library, "curl_easy_getinfo", &curl.easyGetinfo) ||
      !Find(library, "curl_easy_cleanup", &curl.easyCleanup) ||
      globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    ::dlclose(library);
    return nullptr;
  }
  return &curl;
}

}  // namespace

const CurlLibrary* Curl() {
  static std::once_flag once;
  static const CurlLibrary* curl = nullptr;
  std::call_once(once, [] { curl = Open(); });
  return curl;
}
