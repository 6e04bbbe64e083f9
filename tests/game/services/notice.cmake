cw_test(cw_game_notice_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/SaveNoticeTest.cpp DEPS cw_game_play)
