# Every map level played by the bot; scripts/sweep runs it over more seeds.
cw_test(cw_game_level_sweep_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelSweepTest.cpp
  DEPS cw_game_play)
