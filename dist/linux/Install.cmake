# What `cmake --install` lays out under its prefix (the folders are set in Layout.cmake), and
# the Debian package CPack makes of it:
#   games/castlewatch                          the command line, which hands verbs to
#   lib/games/castlewatch/castlewatch-game     the game itself, off PATH
#   share/games/castlewatch/...                the content, found by the game from its own folder
#   share/applications/castlewatch.desktop     the menu entry
#   share/metainfo/<id>.metainfo.xml           the software-centre entry
#   share/icons/hicolor/{scalable,NxN}/apps/castlewatch.{svg,png}
#   share/man/man6/castlewatch.6.gz
#   share/doc/castlewatch/{copyright,changelog.gz}
# The save and the key settings stay in the user's data directory; nothing here is written to.
include(GNUInstallDirs)

set(CW_DIST_DIR ${CMAKE_CURRENT_LIST_DIR})
set(CW_DIST_OUT ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${CW_DIST_OUT})
# The project's home, whose address the --help text also gives for faults; the AppStream id is
# that address reversed.
set(CW_APP_ID example.castlewatch.Castlewatch CACHE STRING "The game's AppStream id")
set(CW_HOMEPAGE https://castlewatch.example CACHE STRING "The game's home page")
set(CW_MAINTAINER "Castlewatch maintainers <maintainers@users.noreply.c-seed-75dbf1e9.example>"
  CACHE STRING "Who answers for the package")

install(TARGETS castlewatch RUNTIME DESTINATION ${CW_INSTALL_GAMESDIR})
install(TARGETS castlewatch-game RUNTIME DESTINATION ${CW_INSTALL_GAMELIBDIR})
# Only what the game reads: the generators and the notes for whoever edits the content stay here.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/
  DESTINATION ${CW_INSTALL_CONTENTDIR}
  PATTERN "*.py" EXCLUDE
  PATTERN "*.md" EXCLUDE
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

# The manual page, with the version and the install's folders filled in, compressed as Debian
# keeps them.
set(CW_PREFIX ${CMAKE_INSTALL_PREFIX})
configure_file(${CW_DIST_DIR}/castlewatch.6 ${CW_DIST_OUT}/castlewatch.6 @ONLY)
add_custom_command(OUTPUT ${CW_DIST_OUT}/castlewatch.6.gz
  COMMAND gzip -9nf -k ${CW_DIST_OUT}/castlewatch.6
  DEPENDS ${CW_DIST_OUT}/castlewatch.6
  COMMENT "Manual page")
install(FILES ${CW_DIST_OUT}/castlewatch.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The changelog in Debian's form, made from CHANGELOG.md, and the copyright file (DEP-5) naming
# what is compiled in.
find_program(CW_PYTHON3 python3 REQUIRED)
add_custom_command(OUTPUT ${CW_DIST_OUT}/changelog.gz
  COMMAND ${CW_PYTHON3} ${CW_DIST_DIR}/debian-changelog.py ${CMAKE_SOURCE_DIR}/CHANGELOG.md castlewatch
          "${CW_MAINTAINER}" ${CW_DIST_OUT}/changelog
  COMMAND gzip -9nf ${CW_DIST_OUT}/changelog
  DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CW_DIST_DIR}/debian-changelog.py
  COMMENT "Changelog"
  VERBATIM)
install(FILES ${CW_DIST_OUT}/changelog.gz ${CW_DIST_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/castlewatch)

# The software-centre entry. Its releases are read from CHANGELOG.md's headings, newest first.
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG.md cw_release_lines REGEX "^## [0-9][^ ]* \\([0-9-]+\\)$")
set(CW_RELEASES "")
foreach(line ${cw_release_lines})
  string(REGEX REPLACE "^## ([^ ]+) \\(([0-9-]+)\\)$" "    <release version=\"\\1\" date=\"\\2\"/>\n" release "${line}")
  string(APPEND CW_RELEASES "${release}")
endforeach()
if(NOT cw_release_lines MATCHES "^## ${CW_VERSION} ")
  message(SEND_ERROR "CHANGELOG.md's newest release is not ${CW_VERSION}, the version being built: "
    "add a heading \"## ${CW_VERSION} (YYYY-MM-DD)\" at its top")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md)
configure_file(${CW_DIST_DIR}/castlewatch.metainfo.xml ${CW_DIST_OUT}/${CW_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CW_DIST_OUT}/${CW_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

add_custom_target(cw_dist ALL DEPENDS ${CW_ICON_PNGS} ${CW_DIST_OUT}/castlewatch.6.gz ${CW_DIST_OUT}/changelog.gz)

# Debian package: scripts/package runs CPack on a build configured for /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME castlewatch)
set(CPACK_PACKAGE_VERSION ${CW_VERSION})  # the one castlewatch --version prints
set(CPACK_PACKAGE_VENDOR "Castlewatch")
set(CPACK_PACKAGE_CONTACT "${CW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CW_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CW_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "knight defends a castle against waves of enemies")
# Lines of at most 80 characters, as dpkg shows them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A single-player 2D side-view action and defence game: a knight defends a
castle, and the princess on its wall, against waves of enemies from both
sides. Between battles he walks through a small kingdom whose buildings
open the shops, the skills, the pets, the trophies and a 75-level stage map.")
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
# Lintian tags the package is known to earn, each on a line of its own under a comment giving
# the reason (tests/dist/check-package holds every other error and warning against it).
if(EXISTS ${CW_DIST_DIR}/lintian-overrides)
  install(FILES ${CW_DIST_DIR}/lintian-overrides RENAME castlewatch
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
endif()
include(CPack)
