mivo_test_suite(mivo_platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/c_number_format_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wide_text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_io_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_settings_store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_value_test.cpp
)
