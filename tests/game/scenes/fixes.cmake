cw_test(cw_game_thrower_lookout_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/ThrowerLookoutTest.cpp
  DEPS cw_game_play)
cw_test(cw_game_sword_reach_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/SwordReachTest.cpp
  DEPS cw_game_play)
