// A hunter-thrower built the way a level builds it, against the real knight: it must notice him
// once he is within its throwing reach, whether he stands or is up in a jump, and so never walk
// off the field with its wave still waiting for it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/enemies/EnemyController2.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelData.h"
#include "game/scenes/EnemyBuilder.h"
#include "game/scenes/SceneCommon.h"
#include "game/scenes/SceneValues.h"

namespace {

constexpr float kFieldLimit = 12;

struct Case {
    const char* what;
    float startX;      // the thrower's
    float knightX;
    float knightLift;  // above his standing height; held there
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ThrowerLookout : public testing::TestWithParam<Case> {};

TEST_P(ThrowerLookout, NoticesTheKnightWithinReachAndStaysOnTheField) {
    const Case c = GetParam();
    eng::Log::SetSink([](std::string_view) {});
    EnemyController2* thrower = nullptr;
    eng::TestScene t([&](eng::Scene& s) {
        SceneCommon::Ground(s);
        SceneCommon::Managers(s, 30);
        KnightController& k = SceneCommon::Knight(s, c.knightX, kFieldLimit);
        k.transform().SetPosition({c.knightX, SceneValues::kGroundY + SceneValues::kKnightRootLift + c.knightLift, 0});
        if (c.knightLift > 0) k.gameObject().GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
        eng::GameObject& wave = s.CreateObject("Wave1");
        LevelData::Enemy e;
        e.kind = LevelData::EnemyKind::thrower;
        e.posX = c.startX;
        EnemyBuilder::Build(s, wave, e, 30);
        thrower = wave.GetComponentInChildren<EnemyController2>();
    });
    ASSERT_NE(thrower, nullptr);
    const float reach = thrower->attackDistance;
    const float side = c.startX < c.knightX ? -1.0f : 1.0f;

    ASSERT_TRUE(t.RunUntil([&] { return thrower->isDetectEnemy; }, 60 * 40)) << c.what;
    const float noticedAt = thrower->transform().position().x;
    EXPECT_GE(std::fabs(noticedAt - c.knightX), reach - 1.0f) << c.what << ": noticed only at " << noticedAt;
    EXPECT_LE(std::fabs(noticedAt - c.knightX), reach + 0.5f) << c.what;

    // Half a minute on it keeps within throwing reach on its own side, inside the field.
    t.RunSeconds(30);
    const float x = thrower->transform().position().x;
    EXPECT_LE(std::fabs(x), kFieldLimit + 2) << c.what;
    EXPECT_LE(std::fabs(x - c.knightX), reach + 0.5f) << c.what;
    EXPECT_GT((x - c.knightX) * side, 0) << c.what << ": walked through him to " << x;
}

INSTANTIATE_TEST_SUITE_P(Throwers, ThrowerLookout,
                         testing::Values(Case{"from the left, knight standing mid-field", -14, 0, 0},
                                         Case{"from the right, knight at his left limit", 14, -12, 0},
                                         Case{"from the left, knight up in a jump", -14, 0, 3.0f},
                                         Case{"from the right, knight up in a jump at his limit", 14, -12, 3.0f}));

}  // namespace
