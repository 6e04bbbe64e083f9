// A hunter-thrower built the way a level builds it, against the real knight: it must notice him
// once he is within its throwing reach, whether he stands or is up in a jump, so never walk off
// the field with its wave still waiting for it, and throw only from where his sword can answer,
// so that the wave can be won with the sword alone.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/ScriptedInput.h"
#include "game/enemies/ThrowerController.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelData.h"
#include "game/scenes/LevelScene.h"
#include "game/scenes/SceneValues.h"

namespace {

constexpr float kFieldLimit = 12;

struct Case {
    const char* what;
    float startX;  // the thrower's
    float knightX;
    float knightLift;  // above his standing height; held there
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

class ThrowerLookout : public testing::TestWithParam<Case> {};

TEST_P(ThrowerLookout, NoticesTheKnightWithinReachAndStaysOnTheField) {
    const Case c = GetParam();
    eng::Log::SetSink([](std::string_view) {});
    LevelData data;
    data.level = 30;
    LevelData::Enemy e;
    e.kind = LevelData::EnemyKind::thrower;
    e.posX = c.startX;
    data.wages.push_back({"Wage 1", {e}});
    eng::TestScene t([&](eng::Scene& s) { LevelScene::Build(s, data); }, 1, data.level + 1, "Level");
    KnightController& k = *KnightController::Instance;
    ASSERT_EQ(k.limitPosX, kFieldLimit);
    k.transform().SetPosition(
        {c.knightX, SceneValues::kGroundY + SceneValues::kKnightRootLift + c.knightLift, 0});
    if (c.knightLift > 0) k.gameObject().GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
    ThrowerController* thrower = t.Get<ThrowerController>().gameObject().GetComponent<ThrowerController>();
    ASSERT_NE(thrower, nullptr);
    const float reach = thrower->attackDistance;
    const float side = c.startX < c.knightX ? -1.0f : 1.0f;

    ASSERT_TRUE(t.RunUntil([&] { return thrower->isDetectEnemy; }, 60 * 40)) << c.what;
    const float noticedAt = thrower->transform().position().x;
    EXPECT_GE(std::fabs(noticedAt - c.knightX), reach - 1.0f) << c.what << ": noticed only at " << noticedAt;
    EXPECT_LE(std::fabs(noticedAt - c.knightX), reach + 0.5f) << c.what;

    // Half a minute on it keeps within throwing reach on its own side, and no farther out than
    // the knight's sword reaches from his limit.
    t.RunSeconds(30);
    const float x = thrower->transform().position().x;
    EXPECT_LE(std::fabs(x), kFieldLimit + thrower->knightReach) << c.what;
    EXPECT_LE(std::fabs(x - c.knightX), reach + 0.5f) << c.what;
    EXPECT_GT((x - c.knightX) * side, 0) << c.what << ": walked through him to " << x;
    if (c.knightLift > 0) return;

    // The knight goes for it with the sword alone, pressing the arrow and the attack button.
    KnightController& knight = *KnightController::Instance;
    knight.ActivateProtection(false);
    const char* toward = side < 0 ? "MoveLeft" : "MoveRight";
    const float before = thrower->health;
    const auto apart = [&] {
        return std::fabs(knight.transform().position().x - thrower->transform().position().x);
    };
    eng::ScriptedInput::Press(toward);
    t.RunUntil([&] { return apart() < 0.9f; }, 60 * 8);
    eng::ScriptedInput::Release(toward);
    bool hit = false;
    for (int frame = 0; frame < 60 * 4 && !hit; ++frame) {
        if (frame % 20 == 0) eng::ScriptedInput::Tap("Attack");
        t.Frame();
        hit = thrower->health < before;
    }
    EXPECT_TRUE(hit) << c.what << ": the sword never reached it at " << thrower->transform().position().x
                     << " from " << knight.transform().position().x;
}

INSTANTIATE_TEST_SUITE_P(
    Throwers, ThrowerLookout,
    testing::Values(Case{"from the left, knight standing mid-field", -14, 0, 0},
                    Case{"from the right, knight at his left limit", 14, -12, 0},
                    Case{"from the left, knight up in a jump", -14, 0, 3.0f},
                    Case{"from the right, knight up in a jump at his limit", 14, -12, 3.0f},
                    // Most throwers of the level files start this far out.
                    Case{"from far right, knight at his right limit", 20, 12, 0},
                    Case{"from far left, knight at his left limit", -28, -12, 0},
                    Case{"from the left at 17.5, knight at his left limit", -17.5f, -12, 0}));

}  // namespace
