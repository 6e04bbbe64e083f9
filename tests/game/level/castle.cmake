cw_test(cw_game_castle_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CastleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrincessTest.cpp
  DEPS cw_game_play)
