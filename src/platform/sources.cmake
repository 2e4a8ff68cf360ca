target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/atomic_save.cpp
  ${CMAKE_CURRENT_LIST_DIR}/beside_map_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/c_number_format.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_dir.cpp
  ${CMAKE_CURRENT_LIST_DIR}/directory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_io.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_settings_store.cpp
  ${CMAKE_CURRENT_LIST_DIR}/list_order.cpp
  ${CMAKE_CURRENT_LIST_DIR}/path.cpp
  ${CMAKE_CURRENT_LIST_DIR}/registry_value.cpp
  ${CMAKE_CURRENT_LIST_DIR}/settings_file.cpp
  ${CMAKE_CURRENT_LIST_DIR}/serial_port.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tcp_connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/tick_count.cpp
  ${CMAKE_CURRENT_LIST_DIR}/virtual_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/wide_text.cpp
)
