# The Live Info screen, built into mivo_ui.
target_sources(mivo_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/live_info_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_screen.h
)
