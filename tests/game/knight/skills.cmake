cw_test(cw_game_knight_skills_tests SOURCES ${CMAKE_CURRENT_LIST_DIR}/SkillEffectsTest.cpp DEPS cw_game_play)
