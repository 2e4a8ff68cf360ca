// libcurl, opened on the first fetch instead of being linked: most runs never fetch
// live information, and the library with its own dependencies would otherwise be
// loaded and relocated at every start.
#pragma once

#include <curl/curl.h>

struct CurlLibrary {
  CURL* (*easyInit)();
  CURLcode (*easySetopt)(CURL*, CURLoption, ...);
  CURLcode (*easyPerform)(CURL*);
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
  void (*easyCleanup)(CURL*);
};

// The library, opened and initialised once for the whole process (any thread); null
// when it cannot be found or lacks a function, which a fetch reports as a failure to
// connect.
const CurlLibrary* Curl();
