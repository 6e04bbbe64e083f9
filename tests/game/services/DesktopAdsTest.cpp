// The windowed game shows the ads stand-in only when asked (--ads or the setting): otherwise
// it plays as with no ad to load, on a machine that is online all the same.
#include <gtest/gtest.h>

#include "engine/core/TestScene.h"
#include "engine/platform/Network.h"
#include "engine/ui/Text.h"
#include "game/level/EnemiesManager.h"
#include "game/level/LevelManager.h"
#include "game/scenes/KingdomScene.h"
#include "tests/game/level/RealLevel.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using adstest::AdsSandbox;
using Panel = eng::ads::AdScreen::Panel;

class DesktopAdsTest : public ::testing::TestWithParam<bool> {
protected:
    DesktopAdsTest() {
        // The game's own wiring: loads follow the network check, which follows the switch.
        AdsSandbox::runtime().SetReachability({});
        eng::Network::SetInterfaceSource(
            eng::Network::OnlyWhen([this] { return wanted; }, eng::Network::FixedSource(true)));
    }
    AdsSandbox ads;  // puts the network source back
    bool wanted = GetParam();
};

TEST_P(DesktopAdsTest, TheKingdomHasABannerOnlyWhenAdsAreWanted) {
    eng::TestScene t([](eng::Scene& s) { KingdomScene::Build(s); }, 1, 1, "Kingdom");
    t.RunSeconds(adstest::kLoadSeconds * 3);
    EXPECT_EQ(AdsSandbox::runtime().screen().bannerCount, wanted ? 1 : 0);
}

TEST_P(DesktopAdsTest, TheLosePanelOffersAVideoOnlyWhenAdsAreWantedAndElseSaysWhoFell) {
    realtest::RealLevel l(6);
    l.Run(1);
    l.CastleFalls();
    ASSERT_TRUE(l.RunUntil([&l] { return l.Shown("btnToKingDomUpper") || l.Shown("btnWatchAd"); },
                           LevelManager::kLostPanelDelay + LevelManager::kLoseButtonsDelay + 1));
    EXPECT_EQ(l.Shown("btnWatchAd"), wanted);
    EXPECT_EQ(l.Shown("txtLostBy"), !wanted);
    if (!wanted) {
        EXPECT_EQ(l.Object("txtLostBy").GetComponent<eng::Text>()->text(), "The castle has fallen");
    }
}

TEST_P(DesktopAdsTest, AWonLevelShowsTheInterstitialOnlyWhenAdsAreWanted) {
    realtest::RealLevel l(6);
    l.Run(adstest::kLoadSeconds * 2);
    for (int wave = 0; wave < 50 && !l.level().GetIsWon(); ++wave)
        EnemiesManager::Instance->NotifyWageDefeated();
    ASSERT_TRUE(l.level().GetIsWon());
    bool shown = false;
    l.RunUntil(
        [&] {
            shown = AdsSandbox::panel() == Panel::Interstitial;
            return shown || l.Shown("btnRetry");
        },
        30);
    EXPECT_EQ(shown, wanted);
}

INSTANTIATE_TEST_SUITE_P(Ads, DesktopAdsTest, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& p) {
    return p.param ? "wanted" : "notWanted";
});

}  // namespace
