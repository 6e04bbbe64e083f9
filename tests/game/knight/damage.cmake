cw_test(cw_game_knight_damage_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/KnightDamageTest.cpp DEPS cw_game_play)
