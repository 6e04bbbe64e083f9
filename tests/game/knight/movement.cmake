cw_test(cw_game_knight_movement_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/KnightMovementTest.cpp DEPS cw_game_play)
