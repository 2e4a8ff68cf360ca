mivo_test_suite(mivo_database_tests
  ${CMAKE_CURRENT_LIST_DIR}/text_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_fields_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_loader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_queries_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_state_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_catalogue_test.cpp
)
