cw_test(cw_game_knight_combat_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/KnightCombatTest.cpp DEPS cw_game_play)
