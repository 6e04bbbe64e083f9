cw_test(cw_game_layout_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/BannerLayoutTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/game/profile/ProfileTestUtil.cpp
  DEPS cw_game_play)
