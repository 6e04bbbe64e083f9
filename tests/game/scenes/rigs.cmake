cw_test(cw_game_rigs_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ControllersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RigBuilderTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RigPreviewScenesTest.cpp
  DEPS cw_game_play)

# Screenshot tool for looking at the animations (not a test).
add_executable(cw_rig_shots ${CMAKE_CURRENT_LIST_DIR}/RigShots.cpp)
target_link_libraries(cw_rig_shots PRIVATE cw_game_play)
