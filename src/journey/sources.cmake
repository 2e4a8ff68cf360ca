target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/both_routes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/meeting_place.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reach_map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_directions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_notes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_settings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_sweep.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_waits.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_walk.cpp
  ${CMAKE_CURRENT_LIST_DIR}/service_trace.cpp
)
