/*
 * Checks the trophy rules twice: as plain functions over a list of stars, and through the trophy
 * screen that applies them. A stage owns fifteen consecutive entries, stage 2 those at indexes 15
 * to 29. Its normal trophy needs at least one star in each of them, its hard trophy three in each.
 * The screen shows the result by a cover over each trophy not won and by the colour of its
 * caption, worked out from the profile when it opens.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "tests/game/menus/MenuTestScene.h"

namespace {

using menutest::MenuScene;
using Stars = std::vector<std::int32_t>;

// Caption colours of a won trophy and, below, of one not won, scaled from 0-255 to 0-1.
const eng::Color kGreen{90 / 255.0f, 212 / 255.0f, 55 / 255.0f, 1};
const eng::Color kYellow{215 / 255.0f, 224 / 255.0f, 52 / 255.0f, 1};

// The parentheses matter: braces would make a list of the two numbers 75 and value instead of 75
// equal entries.
Stars Filled(std::int32_t value) { return Stars(75, value); }

TEST(TrophiesTest, StageRulesLookOnlyAtTheStagesFifteenLevels) {
    struct Case {
        const char* name;
        std::function<Stars()> stars;
        int stage;
        bool normal, hard;
    } const cases[] = {
        {"new profile", [] { return Filled(0); }, 1, false, false},
        {"one star everywhere", [] { return Filled(1); }, 3, true, false},
        {"three stars everywhere", [] { return Filled(3); }, 5, true, true},
        {"stage 1 full but one two",
         [] {
             Stars s = Filled(0);
             for (int i = 0; i < 15; ++i) s[i] = 3;
             // Level 15, the last of stage 1: two stars keep the normal trophy but lose the hard
             // one.
             s[14] = 2;
             return s;
         },
         1, true, false},
        {"neighbours full, stage 2 empty",
         [] {
             Stars s = Filled(3);
             for (int i = 15; i < 30; ++i) s[i] = 0;
             return s;
         },
         2, false, false},
        {"stage 2 full, neighbours empty",
         [] {
             Stars s = Filled(0);
             for (int i = 15; i < 30; ++i) s[i] = 3;
             return s;
         },
         2, true, true},
        {"last level of stage 2 missing",
         [] {
             Stars s = Filled(3);
             // Index 29 is level 30, still in stage 2, so one missing level costs both trophies.
             s[29] = 0;
             return s;
         },
         2, false, false},
        {"first level of stage 3 missing",
         [] {
             Stars s = Filled(3);
             // Index 30 is level 31, the first of stage 3, so stage 2 keeps both.
             s[30] = 0;
             return s;
         },
         2, true, true},
        {"stage out of range", [] { return Filled(3); }, 6, false, false},
        {"stage 0", [] { return Filled(3); }, 0, false, false},
        {"record too short", [] { return Stars(70, 3); }, 5, false, false},
    };
    // The last three rows answer false for both rules even though the stars given are all threes:
    // stages 6 and 0 do not exist, and a record of 70 entries ends before index 74, which stage 5
    // needs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Stars s = c.stars();
        EXPECT_EQ(TrophiesManager::IsStageNormalUnlocked(c.stage, s), c.normal);
        EXPECT_EQ(TrophiesManager::IsStageHardUnlocked(c.stage, s), c.hard);
    }
}

TEST(TrophiesTest, TheScreenShowsEachTrophyByTheStarsWhenItOpens) {
    struct Case {
        const char* name;
        std::function<void(Stars&)> stars;
        // Won trophies, stage by stage: normal, hard.
        std::vector<std::pair<bool, bool>> won;
    } const cases[] = {
        {"new profile",
         [](Stars&) {},
         {{false, false}, {false, false}, {false, false}, {false, false}, {false, false}}},
        {"stage 1 starred, all but one with three",
         [](Stars& s) {
             for (int i = 0; i < 15; ++i) s[i] = 3;
             // Level 8 has a single star, enough for normal but not for hard.
             s[7] = 1;
         },
         {{true, false}, {false, false}, {false, false}, {false, false}, {false, false}}},
        {"three stars on every level",
         [](Stars& s) { s.assign(75, 3); },
         {{true, true}, {true, true}, {true, true}, {true, true}, {true, true}}},
        {"one level of stage 2 unrated",
         [](Stars& s) {
             s.assign(75, 3);
             // Level 21 lies in stage 2, which loses both trophies while its neighbours keep
             // theirs.
             s[20] = 0;
         },
         {{true, true}, {false, false}, {true, true}, {true, true}, {true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuScene m;
        m.scene.Frame();
        // Edits the profile's own array in place, and has to come before the screen opens, which
        // is when the stars are looked at.
        c.stars(*KnightInfosController::Instance->levelStars);
        TrophiesManager& t = *m.kingdom.trophies;
        m.menu().EnterPlace("Trophy");
        m.menu().OnButtonEnterPressed();
        EXPECT_TRUE(m.log.Contains("in"));
        for (int stage = 1; stage <= 5; ++stage) {
            for (bool hard : {false, true}) {
                const bool won = hard ? c.won[stage - 1].second : c.won[stage - 1].first;
                SCOPED_TRACE("stage " + std::to_string(stage) + (hard ? " hard" : " normal"));
                // The cover is the opposite of the trophy: active as long as it is not won.
                EXPECT_EQ((*t.DisableField(stage, hard))->activeSelf(), !won);
                const eng::Color color = (*t.CaptionField(stage, hard))->color();
                const eng::Color want = won ? kGreen : kYellow;
                EXPECT_NEAR(color.r, want.r, 1e-6f);
                EXPECT_NEAR(color.g, want.g, 1e-6f);
                EXPECT_NEAR(color.b, want.b, 1e-6f);
                EXPECT_EQ(color.a, 1.0f);
            }
        }
    }
}

// The scene has no profile component, and just one cover is assigned here, so OpenTrophy has to
// cope with both.
TEST(TrophiesTest, AScreenWithoutProfileShowsNothingWon) {
    eng::LogCapture log;
    eng::TestScene t([](eng::Scene& s) { s.CreateObject("Trophies").AddComponent<TrophiesManager>(); });
    eng::GameObject& cover = t.scene().CreateObject("cover");
    // Starts hidden, so finding it active afterwards shows that OpenTrophy switched it on.
    cover.SetActive(false);
    TrophiesManager::Instance->imgTrophy3HardDisable = &cover;
    TrophiesManager::Instance->OpenTrophy();
    EXPECT_TRUE(cover.activeSelf());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"in"});
}

}  // namespace
