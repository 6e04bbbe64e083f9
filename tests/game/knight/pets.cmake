cw_test(cw_game_pets_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/PetsTest.cpp DEPS cw_game_play)
