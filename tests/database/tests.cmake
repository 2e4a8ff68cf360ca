mivo_test_suite(mivo_database_tests
  ${CMAKE_CURRENT_LIST_DIR}/text_file_test.cpp
)
