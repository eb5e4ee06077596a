# Installation and the Debian package: `cmake --build build --target package`
# writes build/tormo_<version>_<arch>.deb.
include(GNUInstallDirs)

set(_tormo_programs tormo-cli)
if(TORMO_BUILD_GUI)
  # tormo-cli hands "print" to tormo-cli-print, which must lie beside it.
  list(APPEND _tormo_programs tormo tormo-cli-print)
endif()
install(TARGETS ${_tormo_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TORMO_BUILD_GUI)
  install(PROGRAMS packaging/tormo-desktop DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES packaging/tormo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES packaging/tormo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tormo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tormo")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Stock and dispensing of a hospital pharmacy (Arabic)")
set(CPACK_PACKAGE_DESCRIPTION
    "The pharmacy program of a public hospital: drugs and balances, receipts, dispensing tickets, reports and backups, in Arabic, right to left; with the command-line companion tormo-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tormo maintainers <tormo@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries the programs link, found by dpkg-shlibdeps; then what
# they load at run time: Qt's platform plugins and the Arabic fonts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TORMO_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-noto-core")
endif()
set(CPACK_STRIP_FILES ON)
include(CPack)
