mivo_test_suite(mivo_gps_tests
  ${CMAKE_CURRENT_LIST_DIR}/calibration_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gps_receiver_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nmea_logs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nmea_parser_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serial_port_list_test.cpp
)
# openpty for the pseudo-terminal that stands in for a receiver's serial port.
target_link_libraries(mivo_gps_tests PRIVATE util)
