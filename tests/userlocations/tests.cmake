mivo_test_suite(mivo_userlocations_tests
  ${CMAKE_CURRENT_LIST_DIR}/user_locations_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_locations_model_test.cpp
)
