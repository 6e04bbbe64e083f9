cw_test(cw_game_variants_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/VariantsTest.cpp
  DEPS cw_game_play)
