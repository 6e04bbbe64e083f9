cw_test(cw_game_tower_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/TowerTest.cpp
  DEPS cw_game_play)

# Not a test: pictures of a siege tower rolling in and breaking apart (cw_tower_shots OUT_DIR).
add_executable(cw_tower_shots ${CMAKE_CURRENT_LIST_DIR}/TowerShots.cpp)
target_link_libraries(cw_tower_shots PRIVATE cw_game_play)
