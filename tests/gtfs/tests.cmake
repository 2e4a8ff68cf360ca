mivo_test_suite(mivo_gtfs_tests
  ${CMAKE_CURRENT_LIST_DIR}/csv_reader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtfs_loader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/network_builder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/line_order_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_colours_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_projection_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtfs_command_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nyc_map_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/journey_times_test.cpp
)
target_link_libraries(mivo_gtfs_tests PRIVATE mivo_gtfs)
target_compile_definitions(mivo_gtfs_tests PRIVATE MIVO_MAPS_DIR="${PROJECT_SOURCE_DIR}/data/maps")
# The painter is QtGui's; tested where the importer draws.
if(TARGET Qt6::Gui)
  target_sources(mivo_gtfs_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/map_painter_test.cpp)
  target_link_libraries(mivo_gtfs_tests PRIVATE mivo_tool_commands Qt6::Gui)
endif()
