mivo_test_suite(mivo_tool_tests
  ${CMAKE_CURRENT_LIST_DIR}/check_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maps_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_command_test.cpp
)
