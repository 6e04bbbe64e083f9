cw_test(cw_game_scenes_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CameraParallaxTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameScenesTest.cpp
  DEPS cw_game_play)

# Not a test: pictures of the scenes to look at (cw_scene_shots OUT_DIR [SECONDS]).
add_executable(cw_scene_shots ${CMAKE_CURRENT_LIST_DIR}/SceneShots.cpp)
target_link_libraries(cw_scene_shots PRIVATE cw_game_play)
