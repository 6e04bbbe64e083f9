cw_test(cw_game_outcome_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelOutcomeTest.cpp DEPS cw_game_play)
