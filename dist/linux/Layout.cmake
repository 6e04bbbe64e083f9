# Where `cmake --install` puts the programs and the content, under any prefix: the games layout
# of Debian and the FHS. Each is relative to the prefix, so that a moved install keeps working:
# the programs find each other and the content by these paths from their own folders.
set(CW_INSTALL_GAMESDIR games CACHE STRING "The castlewatch command, under the prefix")
set(CW_INSTALL_GAMELIBDIR lib/games/castlewatch CACHE STRING "The game program, off PATH, under the prefix")
set(CW_INSTALL_CONTENTDIR share/games/castlewatch CACHE STRING "The game's content, under the prefix")
foreach(dir CW_INSTALL_GAMESDIR CW_INSTALL_GAMELIBDIR CW_INSTALL_CONTENTDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} (${${dir}}) must be relative to the install prefix, so that a moved "
      "install still finds its parts")
  endif()
endforeach()
file(RELATIVE_PATH CW_GAME_FROM_FRONT /${CW_INSTALL_GAMESDIR} /${CW_INSTALL_GAMELIBDIR})
file(RELATIVE_PATH CW_CONTENT_FROM_GAME /${CW_INSTALL_GAMELIBDIR} /${CW_INSTALL_CONTENTDIR})
