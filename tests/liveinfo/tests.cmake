mivo_test_suite(mivo_liveinfo_tests
  ${CMAKE_CURRENT_LIST_DIR}/live_info_cache_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_fetch_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_reply_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_request_test.cpp
)
