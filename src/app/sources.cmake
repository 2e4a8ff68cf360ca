# mivo_ui: the window side on Qt Widgets, and the viewer itself.
set(CMAKE_AUTOMOC ON)
find_package(Qt6 REQUIRED COMPONENTS Widgets Multimedia)
add_library(mivo_ui STATIC
  ${CMAKE_CURRENT_LIST_DIR}/about_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/answer_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/answer_overlay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/browse_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/demo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gps_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/info_pane.cpp
  ${CMAKE_CURRENT_LIST_DIR}/information_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_interaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_overlays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_painter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_widget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_bar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/pane_grip.cpp
  ${CMAKE_CURRENT_LIST_DIR}/place_completer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/place_list_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/qt_ui_services.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_commands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_mode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_replay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/select_map_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/single_instance.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sound_player.cpp
  ${CMAKE_CURRENT_LIST_DIR}/station_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_location_commands.cpp
  # Headers with Q_OBJECT, for moc.
  ${CMAKE_CURRENT_LIST_DIR}/about_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/browse_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/info_pane.h
  ${CMAKE_CURRENT_LIST_DIR}/information_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/lookup_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/map_widget.h
  ${CMAKE_CURRENT_LIST_DIR}/menu_bar.h
  ${CMAKE_CURRENT_LIST_DIR}/options_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/place_completer.h
  ${CMAKE_CURRENT_LIST_DIR}/place_list_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/screen.h
  ${CMAKE_CURRENT_LIST_DIR}/search_screen.h
  ${CMAKE_CURRENT_LIST_DIR}/pane_grip.h
  ${CMAKE_CURRENT_LIST_DIR}/select_map_screen.h
)
target_link_libraries(mivo_ui PUBLIC mivo_core Qt6::Widgets)

# The sounds are played by a module of their own, opened at the first sound, so that
# Qt Multimedia and the audio libraries under it stay out of every start.
include(GNUInstallDirs)
add_library(mivo_sound MODULE ${CMAKE_CURRENT_LIST_DIR}/sound_module.cpp)
target_include_directories(mivo_sound PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(mivo_sound PRIVATE Qt6::Multimedia)
set_target_properties(mivo_sound PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(mivo_ui mivo_sound)
install(TARGETS mivo_sound LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/mivo)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/sound_player.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  MIVO_BUILD_DIR="${CMAKE_BINARY_DIR}" MIVO_SOUND_MODULE_DIR="${CMAKE_INSTALL_FULL_LIBDIR}/mivo")
# About names the project's version; only its file is rebuilt when that changes.
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/about_screen.cpp APPEND PROPERTY
  COMPILE_DEFINITIONS MIVO_VERSION="${PROJECT_VERSION}")
# A subsystem's own screens live in its folder and list themselves in ui_sources.cmake.
foreach(folder journey gps liveinfo userlocations)
  include(${CMAKE_CURRENT_LIST_DIR}/../${folder}/ui_sources.cmake OPTIONAL)
endforeach()

add_executable(mivo ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(mivo PRIVATE mivo_ui)
# Where `make run` looks for it.
set_target_properties(mivo PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
install(TARGETS mivo RUNTIME DESTINATION bin)

# The button strips, the marks and the icon, compiled in: the installed viewer needs no
# resources folder. `make pictures` redraws them.
file(GLOB MIVO_PICTURE_FILES CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/resources/bitmaps/*.png ${PROJECT_SOURCE_DIR}/resources/icons/*.png)
qt_add_resources(mivo_ui mivo_pictures PREFIX "/" BASE ${PROJECT_SOURCE_DIR}/resources
  FILES ${MIVO_PICTURE_FILES})
# The wave sounds of route mode, likewise; `make sounds` writes them.
file(GLOB MIVO_SOUND_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/sounds/*.wav)
qt_add_resources(mivo_ui mivo_sounds PREFIX "/" BASE ${PROJECT_SOURCE_DIR}/resources
  FILES ${MIVO_SOUND_FILES})

# The desktop entry and the icon, for the desktop's menus.
install(FILES ${PROJECT_SOURCE_DIR}/resources/mivo.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/195-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME mivo.png)
endforeach()
