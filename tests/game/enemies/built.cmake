# Enemies built by the game's own builders, in the real level scene.
cw_test(cw_game_built_enemy_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BattleReachTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/BrokenTowerTest.cpp
  DEPS cw_game_play)
