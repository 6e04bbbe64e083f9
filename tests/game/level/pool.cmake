cw_test(cw_game_pool_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DamageNumbersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ObjectPoolerTest.cpp
  DEPS cw_game_play)
