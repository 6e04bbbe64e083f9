cw_test(cw_game_waves_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/WavesTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LevelDataTest.cpp
  DEPS cw_game_play)

# The checked-in level files are what the design table gives.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME cw_levels_generated_up_to_date
    COMMAND ${Python3_EXECUTABLE} ${CW_ROOT}/tools/levels/generate.py --check)
endif()
