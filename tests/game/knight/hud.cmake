cw_test(cw_game_knight_hud_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/KnightHudTest.cpp DEPS cw_game_play)
