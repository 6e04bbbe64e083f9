# What `cmake --install` lays out, and the Debian package CPack makes of it:
#   bin/castlewatch, bin/castlewatch-game           the command line, and the game it hands verbs to
#   share/castlewatch/content/...                   found by the game beside its program
#   share/applications/castlewatch.desktop
#   share/icons/hicolor/{scalable,NxN}/apps/castlewatch.{svg,png}
#   share/man/man6/castlewatch.6.gz
# The save and the key settings stay in the user's data directory; nothing here is written to.
include(GNUInstallDirs)

set(CW_DIST_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CW_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${CW_DIST_OUT})

install(TARGETS castlewatch castlewatch-game RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/castlewatch/content
  PATTERN "*.py" EXCLUDE
  PATTERN "__pycache__" EXCLUDE)
install(FILES ${CW_DIST_DIR}/castlewatch.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The icon is drawn from the game's art (dist/linux/make-icon.py); desktops that want bitmaps get
# it rasterized at the usual sizes.
install(FILES ${CW_DIST_DIR}/castlewatch.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
find_program(CW_RSVG_CONVERT rsvg-convert)
set(CW_ICON_PNGS)
if(CW_RSVG_CONVERT)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${CW_DIST_OUT}/icon-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CW_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${CW_DIST_DIR}/castlewatch.svg
      DEPENDS ${CW_DIST_DIR}/castlewatch.svg
      COMMENT "Icon ${size}x${size}")
    list(APPEND CW_ICON_PNGS ${png})
    install(FILES ${png} RENAME castlewatch.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
else()
  message(WARNING "rsvg-convert not found (librsvg2-bin): only the scalable icon is installed")
endif()

# The manual page, with the version filled in, compressed as Debian keeps them.
configure_file(${CW_DIST_DIR}/castlewatch.6 ${CW_DIST_OUT}/castlewatch.6 @ONLY)
add_custom_command(OUTPUT ${CW_DIST_OUT}/castlewatch.6.gz
  COMMAND gzip -9nf -k ${CW_DIST_OUT}/castlewatch.6
  DEPENDS ${CW_DIST_OUT}/castlewatch.6
  COMMENT "Manual page")
install(FILES ${CW_DIST_OUT}/castlewatch.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

add_custom_target(cw_dist ALL DEPENDS ${CW_ICON_PNGS} ${CW_DIST_OUT}/castlewatch.6.gz)

# Debian package: scripts/package runs CPack on a build configured for /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME castlewatch)
set(CPACK_PACKAGE_VERSION ${CW_VERSION})  # the one castlewatch --version prints
set(CPACK_PACKAGE_VENDOR "Castlewatch")
set(CPACK_PACKAGE_CONTACT "Castlewatch developers <castlewatch@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "knight defends a castle against waves of enemies")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A single-player 2D side-view action and defence game: a knight defends a castle, and the
princess on its wall, against waves of enemies from both sides. Between battles he walks
through a small kingdom whose buildings open the shops, the skills, the pets, the trophies
and a 75-level stage map.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # castlewatch_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries we link (Box2D and the C++ runtime) come from dpkg-shlibdeps, versions and all.
# Those the game opens when it first needs them (engine/core/SharedLibrary.h: SDL2, cairo, the
# art, text and mixer libraries) are invisible to it, so they are named here, each at the
# version that has every function we call; so is the font, which is opened by path.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl2-2.0-0 (>= 2.0.18), libcairo2 (>= 1.2.4), librsvg2-2 (>= 2.52.5), \
libsdl2-mixer-2.0-0 (>= 2.6.0), libsdl2-ttf-2.0-0 (>= 2.20.0), \
fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
