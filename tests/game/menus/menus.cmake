cw_test(cw_game_menus_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MainMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StageMapTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KingdomMenuTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KingdomKeysTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WinEarningsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LoadingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TrophiesTest.cpp
    ${CMAKE_SOURCE_DIR}/tests/game/profile/ProfileTestUtil.cpp
  DEPS cw_game_play)

# Not a test: pictures of the menu screens to look at (cw_menu_shots OUT_DIR).
add_executable(cw_menu_shots ${CMAKE_CURRENT_LIST_DIR}/MenuShots.cpp)
target_link_libraries(cw_menu_shots PRIVATE cw_game_play)
