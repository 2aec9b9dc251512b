# Installation into the usual Linux tree and the Debian package.
include(GNUInstallDirs)

set(KORVALIN_APP_ID cz.korvalin.Korvalin)

install(TARGETS korvalin korvalin-souhrn RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET korvalin-mapgen)
  install(TARGETS korvalin-mapgen RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

install(FILES data/${KORVALIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/${KORVALIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/${KORVALIN_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES data/icons/${KORVALIN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES data/icons/${size}x${size}/${KORVALIN_APP_ID}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(DIRECTORY data/napoveda/ DESTINATION ${CMAKE_INSTALL_DATADIR}/korvalin/napoveda
        FILES_MATCHING PATTERN "*.html")
install(FILES examples/mapa.png examples/mapa.mpo examples/trasa.mpt
        DESTINATION ${CMAKE_INSTALL_DATADIR}/korvalin/examples)

# Installs into a scratch prefix and checks the tree, the desktop entry, the MIME
# description and the AppStream file with the system's validators where they exist.
add_test(NAME install_tree COMMAND ${CMAKE_COMMAND}
         -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
         -DAPP_ID=${KORVALIN_APP_ID} -DMAPGEN=$<TARGET_EXISTS:korvalin-mapgen>
         -P ${CMAKE_SOURCE_DIR}/cmake/CheckInstall.cmake)

set(CPACK_PACKAGE_NAME korvalin)
set(CPACK_PACKAGE_VENDOR "Korvalin")
set(CPACK_PACKAGE_CONTACT "Korvalin <korvalin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching the choice of a transport route across a map")
set(CPACK_PACKAGE_DESCRIPTION
    "Korvalin simulates the multi-criteria decision of where a new transport route should run: open a scanned map, mark the criteria, drag the route and see its costs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Czech texts of Qt's own dialogs; the program runs without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
