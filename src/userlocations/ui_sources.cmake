# The user locations screen, built into mivo_ui.
target_sources(mivo_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/user_locations_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_locations_screen.h
)
