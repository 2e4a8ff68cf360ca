target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/gps_display.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gps_link_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gps_port_name.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gps_receiver.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gpsd_source.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_calibration.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nearest_stop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nmea_assembler.cpp
  ${CMAKE_CURRENT_LIST_DIR}/nmea_parser.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serial_port_list.cpp
)
