// A siege tower as a level builds it, broken while its archers are drawing their bows: they drop,
// land and shoot from the ground after their pause, with no bow drawn in between.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/knight/KnightController.h"
#include "game/scenes/LevelScene.h"
#include "tests/game/enemies/BuiltLevel.h"

namespace {

using built_level::kLevel;

class BrokenTower : public testing::TestWithParam<float> {};

TEST_P(BrokenTower, ArchersShootFromTheGroundAfterTheirPause) {
    const float side = GetParam();
    eng::Log::SetSink([](std::string_view) {});
    eng::TestScene t(
        [&](eng::Scene& s) {
            LevelScene::Build(s, built_level::OneEnemy(LevelData::EnemyKind::siegeTower, side * 16, 60));
        },
        1, kLevel + 1, "Level");
    KnightController& knight = *KnightController::Instance;
    knight.transform().SetPosition({0, 30, 0});
    knight.gameObject().GetComponent<eng::Rigidbody2D>()->SetGravityScale(0);
    knight.ActivateProtection(false);
    t.Frame();
    SiegeTowerController& tower = t.Get<SiegeTowerController>();
    std::vector<TrooperController*> archers;
    for (eng::GameObject* mark : tower.troopers->children())
        archers.push_back(mark->GetComponent<TrooperController>());
    ASSERT_EQ(archers.size(), 2u);

    // Break it in the middle of a shot: the bow drawn, the arrow not yet loosed.
    ASSERT_TRUE(t.RunUntil([&] { return tower.isReachDes && archers[0]->isAttacking; }, 60 * 40));
    t.RunFrames(3);
    ASSERT_TRUE(archers[0]->isAttacking);
    tower.TakeDamage(1e6f);
    ASSERT_TRUE(tower.isDead);

    // Both drop together; follow them frame by frame.
    std::vector<float> landed(archers.size(), -1), firstShot(archers.size(), -1);
    for (int frame = 0; frame < 60 * 8; ++frame) {
        t.Frame();
        const float now = eng::Time::time();
        for (std::size_t i = 0; i < archers.size(); ++i) {
            TrooperController& a = *archers[i];
            if (landed[i] < 0 && !a.isOnSiegeTower) landed[i] = now;
            if (landed[i] < 0 || firstShot[i] >= 0) continue;
            if (a.isAttacking) {
                firstShot[i] = now;
                continue;
            }
            // Until then it stands with its bow down.
            const eng::Animator& anim = *a.gameObject().GetComponent<eng::Animator>();
            EXPECT_FALSE(anim.GetBool(a.attackCondition) || anim.IsName(a.attackName))
                << a.gameObject().name() << ": bow drawn with no arrow " << now - landed[i]
                << " s after landing";
        }
    }
    for (std::size_t i = 0; i < archers.size(); ++i) {
        SCOPED_TRACE(archers[i]->gameObject().name());
        ASSERT_GE(landed[i], 0) << "never landed";
        ASSERT_GE(firstShot[i], 0) << "never shot from the ground";
        EXPECT_NEAR(firstShot[i] - landed[i], archers[i]->waitAttackDuration, 2.5f / 60);
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, BrokenTower, testing::Values(-1.0f, 1.0f),
                         [](const testing::TestParamInfo<float>& i) {
                             return std::string(i.param < 0 ? "FromTheLeft" : "FromTheRight");
                         });

}  // namespace
