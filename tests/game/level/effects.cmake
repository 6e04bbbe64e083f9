cw_test(cw_game_effects_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EffectsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneryTest.cpp
  DEPS cw_game_play)
