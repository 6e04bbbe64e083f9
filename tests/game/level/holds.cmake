cw_test(cw_game_level_holds_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelHoldsTest.cpp DEPS cw_game_play)
