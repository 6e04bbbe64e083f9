/*
 * Checks the stage map from the profile to the loaded level: locks, stars, arrows, the locked
 * message, the loading bar and the release of ads. The helpers turn a level number into a stage
 * panel and a child index and read the state from the objects themselves. The map is drawn from
 * the profile when it opens, so tests set the profile before OpenMap. Level n loads scene n + 1
 * and level 0 stands for the kingdom, scene 1. The ad tests use a smaller scene with only the
 * level loader, and the last test covers the star animator.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "game/menus/LevelSceneLoader.h"
#include "game/menus/LoadingSequence.h"
#include "game/menus/StarsController.h"
#include "game/scenes/SceneAnimators.h"
#include "game/services/BannerManager.h"
#include "game/services/InterstitialManager.h"
#include "tests/game/menus/MenuTestScene.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using menutest::MenuScene;

UILevelsManager& Levels(MenuScene& m) { return *m.kingdom.levels; }

eng::GameObject& Button(MenuScene& m, int level) {
    // Levels count from 1, children from 0: level 15 is stage 1, child 14, and level 16 is stage
    // 2, child 0. The level must be at least 1, as 0 has no button.
    const int stage = (level - 1) / 15 + 1;
    return (*Levels(m).StageField(stage))->GetChild(static_cast<std::size_t>((level - 1) % 15));
}
// The helpers depend on the order of a button's children: child 1 is the lock and child 2 the row
// of stars.
bool Locked(MenuScene& m, int level) { return Button(m, level).GetChild(1).activeSelf(); }
int StarsShown(MenuScene& m, int level) {
    eng::GameObject& row = Button(m, level).GetChild(2);
    int n = 0;
    // Counts active stars wherever they are in the row; that they are the first ones is checked
    // separately in the locks test.
    for (std::size_t k = 0; k < 3; ++k) n += row.GetChild(k).activeSelf() ? 1 : 0;
    return n;
}
// The stage panels that are visible, by number.
std::vector<int> ShownStages(MenuScene& m) {
    // Returning a list lets one comparison catch no panel, the wrong panel and two panels at once.
    std::vector<int> shown;
    for (int s = 1; s <= 5; ++s)
        if ((*Levels(m).StageField(s))->activeSelf()) shown.push_back(s);
    return shown;
}
void OpenMap(MenuScene& m) {
    m.menu().EnterPlace("Battle");
    m.menu().OnButtonEnterPressed();
}
// Registers the 75 level scenes and the kingdom, at the indexes 1 to 76.
void RegisterScenes(MenuScene& m) {
    // Each marks itself, so a load is told apart from the scene it replaces.
    for (int index = 1; index <= 76; ++index)
        m.scene.Register(index, "Scene" + std::to_string(index),
                         [index](eng::Scene& s) { s.CreateObject("Loaded" + std::to_string(index)); });
}

TEST(StageMapTest, FiveStagesOfFifteenButtonsInLevelOrder) {
    MenuScene m;
    m.scene.Frame();
    for (int stage = 1; stage <= 5; ++stage) {
        // StageField returns the address of the panel field, hence the two dereferences.
        eng::GameObject& panel = **Levels(m).StageField(stage);
        // Stops the test on a wrong count, because the loop below goes on to index all fifteen
        // children.
        ASSERT_EQ(panel.childCount(), 15u) << "stage " << stage;
        for (std::size_t i = 0; i < 15; ++i) {
            eng::GameObject& b = panel.GetChild(i);
            ASSERT_GE(b.childCount(), 3u);
            // For stage 2 and i = 0 this gives 15 * 1 + 0 + 1, so the first button must be
            // Level16.
            EXPECT_EQ(b.name(), "Level" + std::to_string(15 * (stage - 1) + static_cast<int>(i) + 1));
            EXPECT_EQ(b.GetChild(2).childCount(), 3u);
        }
    }
}

TEST(StageMapTest, ANewProfileOpensOnlyTheFirstLevel) {
    MenuScene m;
    RegisterScenes(m);
    m.scene.Frame();
    OpenMap(m);
    for (int stage = 1; stage <= 5; ++stage) {
        EXPECT_EQ(ShownStages(m), std::vector<int>{stage});
        for (int i = 1; i <= 15; ++i) {
            const int level = 15 * (stage - 1) + i;
            EXPECT_EQ(Locked(m, level), level > 1) << level;
            EXPECT_EQ(StarsShown(m, level), 0) << level;
        }
        // Moves on for the next turn of the loop; after stage 5 the press changes nothing.
        Levels(m).OnButtonNextStagePressed();
    }
    // Locked buttons do nothing, through the button itself as through the handler.
    Button(m, 2).GetComponent<eng::Button>()->onClick.Invoke();
    // Goes straight to the handler, so the lock must be enforced there and not just by the button.
    Levels(m).OnButtonLevelPressed(75);
    // Gives a load that was started by mistake time to replace the scene before the index is
    // checked.
    m.scene.RunFrames(10);
    EXPECT_EQ(m.scene.scene().buildIndex(), 1);
    EXPECT_FALSE(Levels(m).imgLoadBG->activeSelf());
}

TEST(StageMapTest, LocksFollowMapLevelAndStarsTheBestStored) {
    MenuScene m;
    m.scene.Frame();
    KnightInfosController& p = *KnightInfosController::Instance;
    p.mapLevel = 17;
    // n % 4 covers every star count: level 1 has 1, level 3 has 3 and level 4 has none although it
    // is won. Level 17 is open but unplayed, so it has 0.
    for (int n = 1; n <= 75; ++n) (*p.levelStars)[static_cast<std::size_t>(n - 1)] = n <= 16 ? n % 4 : 0;
    OpenMap(m);
    for (int stage = 1; stage <= 5; ++stage) {
        for (int i = 1; i <= 15; ++i) {
            const int level = 15 * (stage - 1) + i;
            SCOPED_TRACE(level);
            EXPECT_EQ(Locked(m, level), level > 17);
            EXPECT_EQ(StarsShown(m, level), level <= 16 ? level % 4 : 0);
            // Which of the three: always the first ones.
            eng::GameObject& row = Button(m, level).GetChild(2);
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(row.GetChild(k).activeSelf(), static_cast<int>(k) < StarsShown(m, level));
        }
        Levels(m).OnButtonNextStagePressed();
    }
    // Shown again on the next opening, with what the profile holds then.
    (*p.levelStars)[0] = 3;
    // Lowering mapLevel locks level 2 again, which shows that reopening redraws the locks as well
    // as the stars.
    p.mapLevel = 1;
    m.menu().OnButtonClosePanelPressed("Battle");
    // The arrows left the map on stage 5 and it keeps its stage when closed, so it is set back by
    // hand.
    Levels(m).currentStage = 1;
    OpenMap(m);
    EXPECT_EQ(StarsShown(m, 1), 3);
    EXPECT_TRUE(Locked(m, 2));
}

TEST(StageMapTest, StageArrowsStopAtBothEndsAndTheTitleFollows) {
    MenuScene m;
    m.scene.Frame();
    UILevelsManager& l = Levels(m);
    OpenMap(m);
    // Each step is a press and the stage expected after it. The first press, at stage 1, and the
    // second one made at stage 5 must leave the stage as it is.
    struct Step {
        void (UILevelsManager::*press)();
        int stage;
    } const steps[] = {
        {&UILevelsManager::OnButtonPreviousStagePressed, 1}, {&UILevelsManager::OnButtonNextStagePressed, 2},
        {&UILevelsManager::OnButtonNextStagePressed, 3},     {&UILevelsManager::OnButtonNextStagePressed, 4},
        {&UILevelsManager::OnButtonNextStagePressed, 5},     {&UILevelsManager::OnButtonNextStagePressed, 5},
        {&UILevelsManager::OnButtonPreviousStagePressed, 4},
    };
    for (const Step& s : steps) {
        (l.*s.press)();
        SCOPED_TRACE(s.stage);
        EXPECT_EQ(l.currentStage, s.stage);
        EXPECT_EQ(ShownStages(m), std::vector<int>{s.stage});
        EXPECT_EQ(l.txtStage->text(), "STAGE " + std::to_string(s.stage));
        // Each arrow's cover shows only at its own end of the range, so on stages 2 to 4 both are
        // hidden.
        EXPECT_EQ(l.btnPreviousDisable->activeSelf(), s.stage == 1);
        EXPECT_EQ(l.btnNextDisable->activeSelf(), s.stage == 5);
    }
    // The map keeps the stage last looked at while the kingdom stays loaded.
    m.menu().OnButtonClosePanelPressed("Battle");
    OpenMap(m);
    EXPECT_EQ(ShownStages(m), std::vector<int>{4});
    // Stages outside 1 to 5 are accepted but show no panel, and neither arrow is covered.
    for (int stage : {0, 6}) {
        l.ShowStage(stage);
        EXPECT_EQ(ShownStages(m), std::vector<int>{});
        EXPECT_FALSE(l.btnPreviousDisable->activeSelf() || l.btnNextDisable->activeSelf());
    }
}

// A locked level pressed on the map says what opens it and loads nothing; OK takes the message
// down, and an open level still loads.
TEST(StageMapTest, ALockedLevelPressedSaysWhatOpensIt) {
    MenuScene m;
    RegisterScenes(m);
    m.scene.Frame();
    // Level 3 is open but not yet won, so it is the level both messages must name.
    KnightInfosController::Instance->mapLevel = 3;
    OpenMap(m);
    m.scene.Frame();
    UILevelsManager& l = Levels(m);
    ASSERT_NE(l.imgNotifyPanel, nullptr);
    EXPECT_FALSE(l.imgNotifyPanel->activeInHierarchy());
    // The two wordings: level 4 comes right after the open level, while 9 is further off and needs
    // more than one win.
    struct Case {
        int level;
        std::string says;
    } const cases[] = {{4, "Win level 3 to open level 4"}, {9, "Level 9 is locked: win level 3 to go on"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Taps through the input path instead of invoking onClick, so the locked button must
        // really receive presses; the frames after it let the tap be handled.
        eng::ScriptedInput::TapWidget(*Button(m, c.level).GetComponent<eng::Button>());
        m.scene.RunFrames(3);
        ASSERT_TRUE(l.imgNotifyPanel->activeInHierarchy());
        EXPECT_EQ(l.txtNotify->text(), c.says);
        EXPECT_FALSE(l.imgLoadBG->activeSelf());
        // The message is closed before the next case, which has to reach a button on the map
        // again.
        eng::ScriptedInput::TapWidget(
            *l.imgNotifyPanel->FindChild("btnCloseNotify")->GetComponent<eng::Button>());
        m.scene.RunFrames(3);
        EXPECT_FALSE(l.imgNotifyPanel->activeInHierarchy());
    }
    m.scene.RunFrames(10);
    EXPECT_EQ(m.scene.scene().buildIndex(), 1) << "still the kingdom";
    // Level 3 is scene 4, whose builder creates the object Loaded4.
    eng::ScriptedInput::TapWidget(*Button(m, 3).GetComponent<eng::Button>());
    EXPECT_TRUE(m.scene.RunUntil([&] { return m.scene.Find("Loaded4"); }, 30));
}

TEST(StageMapTest, AnOpenLevelLoadsItsSceneBehindTheLoadingBar) {
    // Covers both sides of a stage border (15 and 16), the last level, an open level below
    // mapLevel (16 of 20), and level 0, which loads the kingdom afresh as scene 1.
    struct Case {
        int level;
        int mapLevel;
        int scene;
    } const cases[] = {{1, 1, 2}, {15, 15, 16}, {16, 20, 17}, {75, 75, 76}, {0, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A fresh kingdom for each case, since the load replaces the one before.
        MenuScene m;
        RegisterScenes(m);
        m.scene.Frame();
        KnightInfosController::Instance->mapLevel = c.mapLevel;
        OpenMap(m);
        UILevelsManager& l = Levels(m);
        if (c.level > 0) {
            while (l.currentStage < (c.level - 1) / 15 + 1) l.OnButtonNextStagePressed();
            Button(m, c.level).GetComponent<eng::Button>()->onClick.Invoke();
        } else {
            // Level 0 has no button on the map, so the handler is called directly.
            l.OnButtonLevelPressed(0);
        }
        EXPECT_TRUE(l.imgLoadBG->activeSelf());
        // The bar follows the load each frame and is full by the time the data is in.
        std::vector<float> fills;
        eng::Image* bar = l.imgLoadBar;
        ASSERT_TRUE(m.scene.RunUntil(
            [&] {
                // The marker is looked for before the bar is read: once the new scene is in, the
                // bar has gone with the old one.
                if (m.scene.Find("Loaded" + std::to_string(c.scene))) return true;
                fills.push_back(bar->fillAmount());
                return false;
            },
            30));
        // With fewer samples the check that the bar never moves back would prove little.
        ASSERT_GE(fills.size(), 3u);
        for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
        EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    }
}

TEST(StageMapTest, TheBarIsFullAtNineTenthsOfTheLoad) {
    struct Case {
        // The fill is progress / 0.9 kept within 0 and 1: 0.45 gives 0.5, 1 stays at 1 and -0.5
        // gives 0.
        float progress, fill;
    } const cases[] = {{0, 0}, {0.3f, 1 / 3.0f}, {0.45f, 0.5f}, {0.9f, 1}, {1, 1}, {-0.5f, 0}};
    for (const Case& c : cases) EXPECT_NEAR(LoadBarFill(c.progress), c.fill, 1e-6f) << c.progress;
}

TEST(StageMapTest, TheLevelsOwnButtonsGoThroughTheMapWhenThereIsOne) {
    MenuScene m;
    RegisterScenes(m);
    m.scene.Frame();
    KnightInfosController::Instance->mapLevel = 3;
    // The 4 here is a level, one past mapLevel 3; the build index 4 awaited at the end is the
    // scene of level 3.
    GoToLevelScene(4);  // locked
    m.scene.RunFrames(5);
    EXPECT_FALSE(Levels(m).imgLoadBG->activeSelf());
    GoToLevelScene(3);
    EXPECT_TRUE(Levels(m).imgLoadBG->activeSelf());
    EXPECT_TRUE(m.scene.RunUntil([&] { return m.scene.scene().buildIndex() == 4; }, 30));
}

class StageMapAdsTest : public ::testing::Test {
protected:
    adstest::AdsSandbox ads;
};

TEST_F(StageMapAdsTest, ChoosingALevelInTheKingdomReleasesTheBanner) {
    eng::TestScene t(
        [](eng::Scene& s) {
            s.CreateObject("Constants").AddComponent<Constants>();
            s.CreateObject("Profile").AddComponent<KnightInfosController>();
            s.CreateObject("LevelManager").AddComponent<LevelManager>();
            s.CreateObject("Ads").AddComponent<BannerManager>();
            MenuScreens::BuildLevelLoader(s);
        },
        1, 1);
    t.Register(2, "Level1", [](eng::Scene&) {});
    // Runs just past the sandbox's load time so that the banner is up; the assertion after it
    // makes the later 0 mean a release.
    t.RunSeconds(adstest::kLoadSeconds + 0.1f);
    ASSERT_EQ(adstest::AdsSandbox::runtime().screen().bannerCount, 1);
    UILevelsManager::Instance->OnButtonLevelPressed(1);
    // Checked with no frame in between, so the banner must go during the press itself and not when
    // the scene is unloaded.
    EXPECT_EQ(adstest::AdsSandbox::runtime().screen().bannerCount, 0);
    EXPECT_TRUE(t.RunUntil([&] { return t.scene().buildIndex() == 2; }, 30));
}

TEST_F(StageMapAdsTest, LeavingALevelReleasesItsInterstitial) {
    InterstitialManager* im = nullptr;
    eng::TestScene t(
        [&](eng::Scene& s) {
            s.CreateObject("Constants").AddComponent<Constants>();
            s.CreateObject("Profile").AddComponent<KnightInfosController>();
            s.CreateObject("LevelManager").AddComponent<LevelManager>();
            // Kept through the reference capture; the builder has run by the time the TestScene
            // constructor returns, so im is set for the test body.
            im = &s.CreateObject("Ads").AddComponent<InterstitialManager>();
            MenuScreens::BuildLevelLoader(s);
        },
        1, 6);
    t.Register(1, "Kingdom", [](eng::Scene&) {});
    t.RunSeconds(adstest::kLoadSeconds + 0.1f);
    UILevelsManager::Instance->OnButtonLevelPressed(0);
    // The load time has passed, yet after the press that leaves the level, asking for the ad must
    // show no panel.
    im->ShowAd();
    EXPECT_EQ(adstest::AdsSandbox::panel(), eng::ads::AdScreen::Panel::None);
    EXPECT_TRUE(t.RunUntil([&] { return t.scene().buildIndex() == 1; }, 30));
}

TEST(StarsControllerTest, ShowStarsSetsTheAnimatorsStarCount) {
    eng::TestScene t([](eng::Scene& s) {
        eng::GameObject& o = s.CreateObject("stars");
        // The star objects are created before the animator is attached, and the controller is
        // added last, when its animator is already there.
        for (const char* star : {"star1", "star2", "star3"}) s.CreateObject(star, &o).SetActive(false);
        SceneAnimators::Attach(o, "stars");
        o.AddComponent<StarsController>();
    });
    t.Frame();
    ASSERT_NE(StarsController::Instance, nullptr);
    // The counts go down as well as up and end at 0, so a value that only grows or ignores zero
    // would fail.
    for (int n : {1, 3, 2, 0}) {
        StarsController::Instance->ShowStars(n);
        EXPECT_EQ(StarsController::Instance->animator->GetInteger("totalStars"), n);
    }
}

}  // namespace
