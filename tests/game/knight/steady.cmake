# Its own program: it counts every allocation of the process.
cw_test(cw_game_knight_steady_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/KnightSteadyStateTest.cpp DEPS cw_game_play)
