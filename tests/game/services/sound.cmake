cw_test(cw_game_sound_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/SoundManagerTest.cpp DEPS cw_game_play)
