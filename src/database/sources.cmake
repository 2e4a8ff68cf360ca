target_sources(mivo_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/arena.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flow_graph_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/flows_names.cpp
  ${CMAKE_CURRENT_LIST_DIR}/forgiving_search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_catalogue.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_loading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_queries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_sections_loader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/map_state.cpp
  ${CMAKE_CURRENT_LIST_DIR}/record_line.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maps_folders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/search_graph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_fields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_file.cpp
)

# The sample maps as `make install` places them: the last place the map search looks.
include(GNUInstallDirs)
set_property(SOURCE ${CMAKE_CURRENT_LIST_DIR}/maps_folders.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  MIVO_INSTALLED_MAPS_DIR="${CMAKE_INSTALL_FULL_DATADIR}/mivo/maps")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/maps/ DESTINATION ${CMAKE_INSTALL_DATADIR}/mivo/maps)
