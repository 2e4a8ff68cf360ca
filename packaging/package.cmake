# `make package`: a Debian package of both programs with the sample maps, the desktop
# entry, the icon (installed with the viewer), the AppStream metainfo and the manual
# pages. Built by CPack from the install rules.
include(GNUInstallDirs)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/invalid.mivo.mivo.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/man/mivo.1 ${CMAKE_CURRENT_LIST_DIR}/man/mivo-tool.1
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The metainfo file stays valid as it changes.
find_program(MIVO_APPSTREAMCLI appstreamcli)
if(MIVO_TESTS AND MIVO_APPSTREAMCLI)
  add_test(NAME AppStreamMetainfo.IsValid
    COMMAND ${MIVO_APPSTREAMCLI} validate --no-net ${CMAKE_CURRENT_LIST_DIR}/invalid.mivo.mivo.metainfo.xml)
elseif(MIVO_TESTS)
  message(STATUS "appstreamcli not found (make deps installs it): metainfo file unchecked")
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mivo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Mivo")
set(CPACK_PACKAGE_CONTACT "Mivo developers <mivo@mivo.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "offline transit-map viewer and journey planner")
set(CPACK_PACKAGE_DESCRIPTION
    "Mivo opens city network maps, lets you drag and zoom the network diagram, tap\n"
    "stations, plan the quickest journey or the one with the fewest changes, and step\n"
    "through it on the map. mivo-tool checks maps, plans journeys and imports GTFS\n"
    "feeds from scripts. Sample maps of the New York City Subway are included.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries' packages, worked out from the programs themselves; Qt Multimedia comes
# in through the sound module shipped beside them. libcurl is opened by name at the
# first live-information fetch, so nothing links it and it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_INSTALL_DIRECTORY mivo)
include(CPack)
