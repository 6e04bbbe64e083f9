// One press from the end of a level to the next thing a player wants, keys or touch: the win
// panel's Next, the lose panel's Retry beside each way home, each under the highlight first.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/ScriptedInput.h"
#include "game/bot/LevelRun.h"
#include "game/level/CastleController.h"
#include "game/level/LevelManager.h"
#include "game/scenes/LevelScene.h"
#include "tests/game/level/RealLevel.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using adstest::AdsSandbox;
using realtest::RealLevel;

// Plays level 1 to a win or a loss, checks which button the focus navigator highlights on the end
// panel, then sends a single NavPress and waits for the scene it leads to. The win is played by
// LevelRun, while the loss comes from bringing the castle down in a RealLevel. Both tests register
// the scene the press should load before the level ends. The time scale is global, so TearDown
// sets it back to 1 for the next test.
class OnePressTest : public ::testing::Test {
protected:
    void TearDown() override { eng::Time::SetTimeScale(1); }
    AdsSandbox ads;
};

// Null means either no navigator in the scene or nothing focused, so callers assert on it before
// reading the name.
eng::Selectable* Focused(eng::Scene& s) {
    auto* nav = s.FindComponent<eng::FocusNavigator>();
    return nav ? nav->focused() : nullptr;
}

TEST_F(OnePressTest, AWinLeavesTheHighlightOnNextAndOnePressPlaysTheNextLevel) {
    LevelRun::Options options;
    options.level = 1;
    LevelRun run(options);
    // A map level sits at build index level + 1, so level 2 is registered at 3.
    eng::SceneManager::Get().Register(3, "Level2", [](eng::Scene& s) { LevelScene::Build(s, 2); });
    ASSERT_TRUE(run.Play().won());
    LevelManager& lm = *LevelManager::Instance;
    // Gives Next at most 600 steps to appear, closing an interstitial whenever one is up.
    for (int i = 0; i < 60 * 10 && !(lm.btnNext && lm.btnNext->activeSelf()); ++i) {
        if (AdsSandbox::panel() == eng::ads::AdScreen::Panel::Interstitial)
            AdsSandbox::runtime().ClosePanel();
        run.Step();
    }
    ASSERT_TRUE(lm.btnNext && lm.btnNext->activeSelf());
    EXPECT_TRUE(lm.btnToKingDom->activeSelf() && lm.btnRetry->activeSelf()) << "beside Home and Replay";
    run.Step();
    ASSERT_NE(Focused(run.scene()), nullptr);
    EXPECT_EQ(Focused(run.scene())->gameObject().name(), "btnNext");
    eng::ScriptedInput::Tap("NavPress");
    // The press replaces the scene lm belongs to, so the loop asks the static Current() instead.
    for (int i = 0; i < 60 * 5 && LevelManager::Current() != 2; ++i) run.Step();
    EXPECT_EQ(LevelManager::Current(), 2) << "the next map level";
}

struct Loss {
    const char* how;
    bool network;  // the revive is offered
    const char *retry, *home;
};
// GoogleTest finds this by argument type and prints the case's words.
void PrintTo(const Loss& l, std::ostream* os) { *os << l.how; }

class LossPanel : public OnePressTest, public ::testing::WithParamInterface<Loss> {};

TEST_P(LossPanel, RetryStandsBesideHomeUnderTheHighlightAndPlaysTheLevelAgainFromItsStart) {
    const Loss loss = GetParam();
    ads.online = loss.network;
    RealLevel l(1);
    l.scene().Register(2, "Level1", [](eng::Scene& s) { LevelScene::Build(s, 1); });
    l.Run(20);
    // Current() is 1 before and after a retry, so only the load count shows that the level was
    // loaded again.
    const std::uint64_t loadsBefore = eng::SceneManager::Get().loads();
    const float full = l.castle().GetStartHealth();
    l.CastleFalls();
    ASSERT_TRUE(l.RunUntil([&] { return l.Shown(loss.retry); },
                           LevelManager::kLostPanelDelay + LevelManager::kLoseButtonsDelay + 1));
    EXPECT_TRUE(l.Shown(loss.home));
    EXPECT_FALSE(l.Shown(loss.network ? "btnRetryUpper" : "btnRetryLower"));
    l.Frames(2);
    ASSERT_NE(Focused(l.scene().scene()), nullptr);
    EXPECT_EQ(Focused(l.scene().scene())->gameObject().name(), loss.retry);
    eng::ScriptedInput::Tap("NavPress");
    ASSERT_TRUE(l.RunUntil([&] { return eng::SceneManager::Get().loads() > loadsBefore; }, 5));
    l.Frames(2);
    // Read through Instance, because the reload built a new castle; full is the value kept from
    // the old one.
    EXPECT_EQ(CastleController::Instance->GetHealth(), full);
    EXPECT_TRUE(LevelManager::Instance->startBackground->activeSelf()) << "level 1 again, from its start";
    EXPECT_EQ(LevelManager::Current(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    OnePressTest, LossPanel,
    ::testing::Values(Loss{"no revive offered", false, "btnRetryUpper", "btnToKingDomUpper"},
                      Loss{"beside the revive offer", true, "btnRetryLower", "btnToKingDomLower"}));

}  // namespace
