// What a real level shows of its dangers: the castle's warnings from either side, the HUD kept
// off the fighting line, a level gained, and damage numbers that stay apart.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptedInput.h"
#include "game/knight/LevelUpShow.h"
#include "game/level/CastleWarnings.h"
#include "game/level/DamageNumbers.h"
#include "game/level/NumberController.h"
#include "game/profile/KnightInfosController.h"
#include "game/scenes/SceneValues.h"
#include "tests/game/level/RealLevel.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using realtest::RealLevel;

class DangerTest : public ::testing::Test {
protected:
    adstest::AdsSandbox ads;
};

CastleWarnings& Warnings(RealLevel& l) {
    CastleWarnings* w = l.scene().scene().FindComponent<CastleWarnings>();
    EXPECT_NE(w, nullptr);
    return *w;
}

// Level 1's foes go for the knight where he stands and wear the castle down from the other
// side: each blow flashes its bars and raises the arrow on its side; below a quarter the
// warning sounds and the bar pulses. The knight waits west of the walls, or walks east first.
struct Stand {
    const char* where;
    float walkRightSeconds;
    int struckFrom;
    bool fallsToTheLastQuarter;  // the foes on the knight kill him first otherwise
};
void PrintTo(const Stand& s, std::ostream* os) { *os << s.where; }

class CastleStruck : public DangerTest, public ::testing::WithParamInterface<Stand> {};

TEST_P(CastleStruck, EveryBlowIsShownOnItsSideAndTheLastQuarterSoundsTheAlarm) {
    const Stand stand = GetParam();
    RealLevel l;
    CastleWarnings& w = Warnings(l);
    if (stand.walkRightSeconds > 0) {
        eng::ScriptedInput::PressWidget(l.Button("btnMoveRight"));
        l.Run(stand.walkRightSeconds);
        eng::ScriptedInput::ReleaseWidget(l.Button("btnMoveRight"));
    }
    auto* hudBar = l.Object("CastleBar").FindChild("frame")->FindChild("fill")->GetComponent<eng::Image>();
    int blows = l.castle().BlowsTaken();
    int fromThere = 0;
    bool pulsed = false;
    for (int frame = 0; frame < 60 * 240 && l.castle().GetHealth() > 0; ++frame) {
        l.Frames(1);
        const float share = l.castle().GetHealth() / l.castle().GetStartHealth();
        EXPECT_NEAR(hudBar->fillAmount(), share, 1e-4f);
        if (l.castle().BlowsTaken() == blows || share <= 0) continue;
        blows = l.castle().BlowsTaken();
        const int side = l.castle().LastBlowSide();
        ASSERT_NE(side, 0);
        fromThere += side == stand.struckFrom;
        EXPECT_TRUE(w.MarkerShown(side)) << "blow " << blows << " from " << side;
        EXPECT_TRUE(w.Flashing());
        EXPECT_LT(hudBar->color().g, 0.5f) << "the bar flashes red";
        if (share < CastleWarnings::kLowShare) {
            EXPECT_TRUE(w.CastleLow());
            EXPECT_GE(w.warningsPlayed(), 1);
            pulsed = pulsed || std::abs(l.Object("CastleBar").transform().localScale().x - 1) > 1e-3f;
        } else {
            EXPECT_FALSE(w.CastleLow());
            EXPECT_EQ(w.warningsPlayed(), 0);
        }
    }
    EXPECT_GT(fromThere, 10) << "struck from " << stand.struckFrom;
    if (stand.fallsToTheLastQuarter) {
        EXPECT_GE(w.warningsPlayed(), 1);
        EXPECT_TRUE(pulsed);
    }
    // The arrows fade once the blows stop.
    l.Run(CastleWarnings::kMarkerSeconds + 0.5f);
    EXPECT_FALSE(w.MarkerShown(-1));
    EXPECT_FALSE(w.MarkerShown(1));
}

INSTANTIATE_TEST_SUITE_P(DangerTest, CastleStruck,
                         ::testing::Values(Stand{"knight west of the walls", 0, 1, true},
                                           Stand{"knight east of the walls", 2.5f, -1, false}));

// No picture of the HUD, every button owned, lies over the band where the foes walk and fight
// at the start camera: from the ground line up to the height of a rider.
TEST_F(DangerTest, TheHudLeavesTheFightingLineInSight) {
    realtest::SaveProfileWithEverySkill();
    RealLevel l;
    l.Run(1);
    namespace V = SceneValues;
    const float pxPerUnit = 1080.0f / (2 * V::kOrthographicSize);
    const float ground = 540 - V::kGroundY * pxPerUnit;
    const float top = ground - 2.4f * pxPerUnit;
    std::vector<eng::Graphic*> graphics;
    l.scene().scene().FindComponents(graphics);
    int looked = 0;
    for (eng::Graphic* g : graphics) {
        const eng::Canvas* c = g->gameObject().GetComponentInParent<eng::Canvas>();
        if (!c || c->gameObject().name() != "HUD" || !g->gameObject().activeInHierarchy()) continue;
        const eng::Rect r = l.ui().ScreenRectOf(*g->rectTransform());
        ++looked;
        EXPECT_TRUE(r.y + r.h <= top || r.y >= ground - 1)
            << g->gameObject().name() << " covers " << r.y << ".." << r.y + r.h << " of " << top << ".."
            << ground;
    }
    EXPECT_GT(looked, 10);
}

// A level gained in battle bursts on the knight, swells the badge and settles it again.
TEST_F(DangerTest, ALevelGainedBurstsOnTheKnightAndSwellsTheBadge) {
    RealLevel l;
    auto* show = l.scene().scene().FindComponent<LevelUpShow>();
    ASSERT_NE(show, nullptr);
    const int before = KnightInfosController::Instance->level;
    l.knight().AddExp(l.knight().levelExp * 2);
    ASSERT_EQ(KnightInfosController::Instance->level, before + 1);
    l.Frames(20);
    EXPECT_EQ(show->shown(), 1);
    EXPECT_TRUE(show->growing());
    EXPECT_GT(l.Object("LevelBadge").transform().localScale().x, 1.2f);
    auto* burst = l.Object("levelUpBurst").GetComponent<eng::ParticleSystem>();
    EXPECT_TRUE(burst->gameObject().activeInHierarchy() && burst->isAlive());
    l.Run(LevelUpShow::kGrowSeconds);
    EXPECT_FALSE(show->growing());
    EXPECT_NEAR(l.Object("LevelBadge").transform().localScale().x, 1, 1e-3f);
    EXPECT_EQ(show->shown(), 1) << "one level, one show";
}

// Two blows of 12 in one moment on the castle read as two numbers, one above the other.
TEST_F(DangerTest, NumbersLandingOnEachOtherGoUpARow) {
    RealLevel l;
    l.castle().takeDamage(12);
    l.castle().takeDamage(12);
    std::vector<float> rows;
    for (const NumberController* n : NumberController::Shown()) {
        const float y = n->transform().position().y;
        bool known = false;
        for (float r : rows) known = known || std::abs(r - y) < 1e-4f;
        if (!known) rows.push_back(y);
    }
    ASSERT_EQ(NumberController::Shown().size(), 4u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NEAR(std::abs(rows[0] - rows[1]), DamageNumbers::kRowStep, 1e-4f);
}

}  // namespace
