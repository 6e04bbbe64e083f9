// What holds a real level still: a full-screen ad over it and the window losing focus; and the
// fireworks of a won level, which must be seen over its win panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/bot/LevelRun.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/LevelManager.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/KingdomScene.h"
#include "tests/game/level/RealLevel.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using adstest::AdsSandbox;
using realtest::RealLevel;
using Panel = eng::ads::AdScreen::Panel;

class LevelHoldsTest : public ::testing::Test {
protected:
    void TearDown() override {
        eng::PlatformEvents::NotifyFocus(true);
        eng::Time::SetTimeScale(1);
    }
    AdsSandbox ads;
};

// ---- The revive video ----

struct Fall {
    const char* who;
    bool knight;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.who; }

class ReviveUnderTheVideo : public LevelHoldsTest, public ::testing::WithParamInterface<Fall> {};

TEST_P(ReviveUnderTheVideo, TheLevelWaitsForTheVideoAndTheShieldCountsFromItsClose) {
    const Fall fall = GetParam();
    RealLevel l;
    KnightController& k = l.knight();
    CastleController& castle = l.castle();
    l.Run(4);  // the first wave is on its way
    if (fall.knight)
        l.KnightFalls();
    else
        l.CastleFalls();
    ASSERT_TRUE(l.WaitForTheOffer());

    l.Tap("btnWatchAd");
    ASSERT_EQ(AdsSandbox::panel(), Panel::RewardedVideo);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(l.level().IsHeldForAd());
    const float gameTime = eng::Time::time();
    const float knightX = k.transform().position().x;

    // The reward comes under the video; the player keeps it open 8 s and presses about.
    l.Run(adstest::kVideoSeconds + 0.1f);
    ASSERT_TRUE(l.level().GetIsUsedRevive());
    eng::ScriptedInput::Press("MoveRight");
    l.Tap("btnPause");
    l.Run(8 - adstest::kVideoSeconds);
    eng::ScriptedInput::Release("MoveRight");
    l.Frames(2);
    EXPECT_FLOAT_EQ(eng::Time::time(), gameTime) << "no game time passes under the video";
    EXPECT_FLOAT_EQ(k.transform().position().x, knightX);
    EXPECT_FALSE(l.level().pauseBackground->activeSelf()) << "the HUD takes no touches";

    l.CloseTheAd();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(l.level().IsHeldForAd());
    const float castleHealth = castle.GetHealth();
    const float knightHealth = k.health;
    ASSERT_GT(castleHealth, 0);
    ASSERT_GT(knightHealth, 0);

    // Shielded for five seconds of play from the close, then hurt again.
    l.Run(CastleController::kReviveProtectionSeconds - 0.3f);
    castle.takeDamage(10);
    k.TakeDamage(10);
    EXPECT_FLOAT_EQ(castle.GetHealth(), castleHealth);
    EXPECT_GE(k.health, knightHealth) << "recovery only";
    l.Run(0.5f);
    const float before = castle.GetHealth();
    castle.takeDamage(10);
    EXPECT_LT(castle.GetHealth(), before);
}

INSTANTIATE_TEST_SUITE_P(EitherFall, ReviveUnderTheVideo,
                         ::testing::Values(Fall{"castle", false}, Fall{"knight", true}),
                         [](const ::testing::TestParamInfo<Fall>& p) { return std::string(p.param.who); });

// ---- The lose panel's line ----

// Without the offer the panel says who fell where the offer would stand; with it, the offer
// speaks, and closing the video early brings the line back with the lone way home.
TEST_F(LevelHoldsTest, TheLosePanelSaysWhoFellWhenThereIsNoOffer) {
    struct Case {
        bool knight;
        bool online;
    } const cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.knight ? "knight" : "castle") + (c.online ? ", online" : ", offline"));
        ads.online = c.online;
        RealLevel l;
        l.Run(1);
        if (c.knight)
            l.KnightFalls();
        else
            l.CastleFalls();
        ASSERT_TRUE(l.RunUntil([&l] { return l.Shown("btnToKingDomUpper") || l.Shown("btnWatchAd"); },
                               LevelManager::kLostPanelDelay + LevelManager::kLoseButtonsDelay + 1));
        const std::string line = c.knight ? "The knight has fallen" : "The castle has fallen";
        eng::Text* text = l.Object("txtLostBy").GetComponent<eng::Text>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(l.Shown("txtLostBy"), !c.online);
        if (!c.online) {
            EXPECT_EQ(text->text(), line);
            continue;
        }
        l.Tap("btnWatchAd");
        l.CloseTheAd();
        EXPECT_TRUE(l.Shown("btnToKingDomUpper"));
        EXPECT_TRUE(l.Shown("txtLostBy"));
        EXPECT_EQ(text->text(), line);
    }
}

// ---- Focus ----

TEST_F(LevelHoldsTest, LosingFocusPausesALevelAsItsPauseButtonWould) {
    RealLevel l;
    l.Run(3);
    eng::PlatformEvents::NotifyFocus(false);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(l.level().pauseBackground->activeSelf());
    const float gameTime = eng::Time::time();
    l.Run(2);
    // Coming back leaves the pause to the player.
    eng::PlatformEvents::NotifyFocus(true);
    l.Run(1);
    EXPECT_FLOAT_EQ(eng::Time::time(), gameTime);
    EXPECT_TRUE(l.level().pauseBackground->activeSelf());
    l.Tap("btnResume");
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(l.level().pauseBackground->activeSelf());
}

TEST_F(LevelHoldsTest, APauseAskedForUnderTheVideoOutlastsIt) {
    RealLevel l;
    l.KnightFalls();
    ASSERT_TRUE(l.WaitForTheOffer());
    l.Tap("btnWatchAd");
    l.Run(adstest::kVideoSeconds + 0.1f);
    eng::PlatformEvents::NotifyFocus(false);
    eng::PlatformEvents::NotifyFocus(true);
    l.CloseTheAd();
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(l.level().pauseBackground->activeSelf());
    l.Tap("btnResume");
    EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(LevelHoldsTest, TheKingdomKeepsRunningWithoutFocus) {
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.RunSeconds(1);
    LevelManager& lm = *LevelManager::Instance;
    ASSERT_EQ(lm.level, 0);
    eng::PlatformEvents::NotifyFocus(false);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(!lm.pauseBackground || !lm.pauseBackground->activeSelf());
}

// ---- A won level: its interstitial and its fireworks ----

TEST_F(LevelHoldsTest, TheWinsInterstitialHoldsTheLevelAndTheFireworksShowOverThePanel) {
    LevelRun::Options options;
    options.level = 1;
    LevelRun run(options);
    LevelRun::Outcome o = run.Play();
    ASSERT_TRUE(o.won()) << o.ToJson();
    LevelManager& lm = *LevelManager::Instance;
    ASSERT_TRUE(lm.imgWin->activeSelf());

    // The fireworks go up with the panel and are drawn after it.
    eng::GameObject* fireworks = run.scene().FindObject("fireWorks");
    ASSERT_NE(fireworks, nullptr);
    ASSERT_TRUE(fireworks->activeSelf());
    const auto* sparks = fireworks->GetComponent<eng::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    for (int i = 0; i < 30 && sparks->particleCount() == 0; ++i) run.Step();
    ASSERT_GT(sparks->particleCount(), 0);
    eng::NullRenderDevice device(480, 270);
    eng::RenderWorld& world = eng::RenderWorld::Of(run.scene());
    world.Draw(device);
    const std::vector<const eng::Drawable*>& order = world.lastDrawOrder();
    const eng::GameObject* panels = lm.imgWin->parent();
    ASSERT_NE(panels, nullptr);
    const auto* panelCanvas = panels->GetComponent<eng::Canvas>();
    ASSERT_NE(panelCanvas, nullptr);
    const auto at = [&](const eng::Drawable* d) {
        return std::find(order.begin(), order.end(), d) - order.begin();
    };
    ASSERT_LT(at(panelCanvas), static_cast<long>(order.size()));
    ASSERT_LT(at(sparks), static_cast<long>(order.size()));
    EXPECT_GT(at(sparks), at(panelCanvas)) << "the fireworks are hidden behind the win panel";

    // The interstitial comes 6 s after the panel; under it nothing moves.
    for (int i = 0; i < 60 * 8 && AdsSandbox::panel() != Panel::Interstitial; ++i) run.Step();
    ASSERT_EQ(AdsSandbox::panel(), Panel::Interstitial);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    const float gameTime = eng::Time::time();
    for (int i = 0; i < 60 * 5; ++i) run.Step();
    EXPECT_FLOAT_EQ(eng::Time::time(), gameTime);
    EXPECT_FALSE(lm.btnToKingDom->activeSelf()) << "the win buttons wait for the player to see them";

    AdsSandbox::runtime().ClosePanel();
    for (int i = 0; i < 60 * 2; ++i) run.Step();
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_TRUE(lm.btnToKingDom->activeSelf() && lm.btnRetry->activeSelf());
}

// ---- A won level's save ----

// The win saves the profile; experience the knight still earns after it (a foe that falls in
// the same frame, or one outside the waves later) reaches the file too.
TEST_F(LevelHoldsTest, ExperienceEarnedAfterTheWinIsSavedToo) {
    LevelRun::Options options;
    options.level = 1;
    LevelRun run(options);
    LevelRun::Outcome o = run.Play();
    ASSERT_TRUE(o.won()) << o.ToJson();
    ASSERT_TRUE(LevelManager::Instance->imgWin->activeSelf());
    KnightInfosController& profile = *KnightInfosController::Instance;
    const auto savedExp = [] {
        SaveLoadSystem::FlushSaves();
        const std::optional<GameInfos> saved = SaveLoadSystem::LoadGame();
        return saved ? saved->exp : -1.0f;
    };
    ASSERT_EQ(savedExp(), profile.exp);

    for (int kill = 0; kill < 2; ++kill) {
        const float before = profile.exp;
        KnightController::Instance->AddExp(1);  // what a foe's death gives
        run.Step();
        EXPECT_GT(profile.exp, before);
        EXPECT_EQ(savedExp(), profile.exp) << "kill " << kill;
    }
}

}  // namespace
