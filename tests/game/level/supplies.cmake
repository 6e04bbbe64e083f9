cw_test(cw_game_supplies_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SuppliesTest.cpp
  DEPS cw_game_play)
