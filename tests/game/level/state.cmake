cw_test(cw_game_state_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/LevelManagerTest.cpp DEPS cw_game_play)
