mivo_test_suite(mivo_gtfs_tests
  ${CMAKE_CURRENT_LIST_DIR}/csv_reader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtfs_loader_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/network_builder_test.cpp
)
target_link_libraries(mivo_gtfs_tests PRIVATE mivo_gtfs)
