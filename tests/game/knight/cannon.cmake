cw_test(cw_game_knight_cannon_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/BackCannonTest.cpp DEPS cw_game_play)
