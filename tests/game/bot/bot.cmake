cw_test(cw_game_bot_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/LevelBotTest.cpp
  DEPS cw_game_play)
