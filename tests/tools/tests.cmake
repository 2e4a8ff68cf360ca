mivo_test_suite(mivo_tool_tests
  ${CMAKE_CURRENT_LIST_DIR}/check_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maps_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tool_failures_test.cpp
)
target_compile_definitions(mivo_tool_tests PRIVATE MIVO_MAPS_DIR="${PROJECT_SOURCE_DIR}/data/maps")
