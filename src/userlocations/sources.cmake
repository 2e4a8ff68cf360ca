target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/user_location_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_locations_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_locations_model.cpp
)
