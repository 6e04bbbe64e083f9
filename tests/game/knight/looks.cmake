cw_test(cw_game_looks_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LooksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LooksKnightTest.cpp
  DEPS cw_game_play)
