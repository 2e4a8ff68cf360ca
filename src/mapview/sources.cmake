target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/draw_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/first_view.cpp
  ${CMAKE_CURRENT_LIST_DIR}/image.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ink_cells.cpp
  ${CMAKE_CURRENT_LIST_DIR}/label_placement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lzw_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lzw_encoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/offscreen_buffer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_decoder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/picture_writer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reduced_pictures.cpp
  ${CMAKE_CURRENT_LIST_DIR}/station_marks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/station_weights.cpp
  ${CMAKE_CURRENT_LIST_DIR}/view_geometry.cpp
)
