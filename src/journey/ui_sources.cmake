# The route settings and services screens, built into mivo_ui.
target_sources(mivo_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/route_settings_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_settings_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/services_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/services_screen.h
)
