cw_test(cw_game_battle_reach_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/BattleReachTest.cpp
  DEPS cw_game_play)
