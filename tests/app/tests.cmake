# The viewer's window side, under Qt's offscreen platform.
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(mivo_viewer_tests
  ${CMAKE_CURRENT_LIST_DIR}/viewer_test_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/answers_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/button_pictures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gps_options_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lookup_screens_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/live_info_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_interaction_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_overlays_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/navigation_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/options_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_mode_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_settings_screen_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/station_labels_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_locations_screen_test.cpp
)
# util: openpty, for the pseudo-terminal standing in for a receiver's port.
target_link_libraries(mivo_viewer_tests PRIVATE mivo_ui mivo_picture_drawing mivo_sound_synthesis
  Qt6::Test GTest::gtest GTest::gmock util)
target_include_directories(mivo_viewer_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_compile_definitions(mivo_viewer_tests PRIVATE MIVO_VIEWER_PATH="$<TARGET_FILE:mivo>"
  MIVO_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources"
  MIVO_SAMPLE_MAPS="${PROJECT_SOURCE_DIR}/data/maps" MIVO_VERSION="${PROJECT_VERSION}")
gtest_discover_tests(mivo_viewer_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;MIVO_CONFIG_DIR=${CMAKE_CURRENT_BINARY_DIR}/config-mivo_viewer_tests")
# What depends on the screen's scale, once more on a 2x screen.
add_test(NAME ViewerAtTwiceTheScale
  COMMAND mivo_viewer_tests --gtest_filter=MapInteractionTest.TapSlopAndKeyScrollCountInTheUsersPixels)
set_tests_properties(ViewerAtTwiceTheScale PROPERTIES ENVIRONMENT
  "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2;MIVO_CONFIG_DIR=${CMAKE_CURRENT_BINARY_DIR}/config-mivo_viewer_tests-2x")

# The desktop entry `make install` puts into the desktop's menus.
find_program(MIVO_DESKTOP_FILE_VALIDATE desktop-file-validate)
if(MIVO_DESKTOP_FILE_VALIDATE)
  add_test(NAME DesktopEntry.IsValid
    COMMAND ${MIVO_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/resources/mivo.desktop)
else()
  message(STATUS "desktop-file-validate not found (make deps installs it): desktop entry unchecked")
endif()
