# The viewer's own logic without a window system: the application state, the HTML page
# frame, the options, what the lookup screens list, the route replay's walk and marks.
target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/html_pane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_history.cpp
  ${CMAKE_CURRENT_LIST_DIR}/location_info.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup_details.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup_lists.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options.cpp
  ${CMAKE_CURRENT_LIST_DIR}/related_map_link.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_animation.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/typed_coordinates.cpp
  ${CMAKE_CURRENT_LIST_DIR}/window_placement.cpp
)
