# Live information: the request, the reply, the cache and the worker that fetches.
find_package(CURL REQUIRED)
target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/live_info_cache.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_fetch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_reply.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_request.cpp
)
target_link_libraries(mivo_core PUBLIC CURL::libcurl)
