# The viewer's own logic, without a window system or display.
mivo_test_suite(mivo_viewer_core_tests
  ${CMAKE_CURRENT_LIST_DIR}/app_state_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_history_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/location_info_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup_lists_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/related_map_link_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_animation_test.cpp
)
