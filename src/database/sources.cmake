target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/arena.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flows_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_queries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_file.cpp
)
