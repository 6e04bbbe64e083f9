cw_test(cw_game_ads_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/AdsManagersTest.cpp DEPS cw_game_play)
