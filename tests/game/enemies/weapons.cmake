cw_test(cw_game_weapons_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/WeaponsTest.cpp
  DEPS cw_game_play)
