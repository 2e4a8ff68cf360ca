mivo_test_suite(mivo_journey_tests
  ${CMAKE_CURRENT_LIST_DIR}/route_search_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_walk_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_directions_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_frame_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_oracle_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_trace_test.cpp
)
