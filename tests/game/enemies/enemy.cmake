cw_test(cw_game_enemy_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/MeleeControllerTest.cpp
  DEPS cw_game_play)
