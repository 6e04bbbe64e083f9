cw_test(cw_game_knight_sword_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/KnightSwordTest.cpp DEPS cw_game_play)
