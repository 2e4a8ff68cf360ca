# Live information: the request, the reply, the cache and the worker that fetches.
find_package(CURL REQUIRED)
target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/curl_library.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_fetch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_reply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_request.cpp
)
# Only the headers: the library itself is opened on the first fetch (curl_library.h).
target_include_directories(mivo_core PRIVATE ${CURL_INCLUDE_DIRS})
target_link_libraries(mivo_core PUBLIC ${CMAKE_DL_LIBS})
