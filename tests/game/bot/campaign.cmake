# The campaign through the real scenes: a five-level slice with its policy and report, and a
# one-level slice short enough for the sanitizer stage, labelled "sanitize" (ctest -L sanitize).
cw_test(cw_game_campaign_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CampaignTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CampaignPolicyTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CampaignReportTest.cpp
  DEPS cw_game_play)

add_executable(cw_game_campaign_sanitize_tests ${CMAKE_CURRENT_LIST_DIR}/CampaignSanitizeSlice.cpp)
target_link_libraries(cw_game_campaign_sanitize_tests PRIVATE cw_game_play GTest::gtest GTest::gtest_main)
gtest_discover_tests(cw_game_campaign_sanitize_tests DISCOVERY_TIMEOUT 60
  PROPERTIES LABELS "sanitize" ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
