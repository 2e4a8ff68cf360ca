# The GPS options screen, built into mivo_ui.
target_sources(mivo_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gps_options_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gps_options_screen.h
)
