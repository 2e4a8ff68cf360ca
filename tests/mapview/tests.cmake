mivo_test_suite(mivo_mapview_tests
  ${CMAKE_CURRENT_LIST_DIR}/gif_oracle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ink_cells_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label_placement_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/offscreen_buffer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/peer_decoder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_decoder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_tool_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_writer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reduced_pictures_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/station_marks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/station_weights_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_geometry_test.cpp
)
# giflib decodes the same LZW data as an independent oracle; tests only.
find_package(GIF REQUIRED)
target_link_libraries(mivo_mapview_tests PRIVATE GIF::GIF)
