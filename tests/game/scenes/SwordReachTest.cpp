// The knight at his field limit, swinging at melee foes standing just beyond it: every swing
// that the blade makes through them must take health off.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyController.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelData.h"
#include "game/scenes/EnemyBuilder.h"
#include "game/scenes/SceneCommon.h"

namespace {

TEST(SwordReach, SwingsAtTheLimitHurtFoesJustBeyondIt) {
    eng::Log::SetSink([](std::string_view) {});
    KnightController* knight = nullptr;
    std::vector<EnemyController*> foes;
    eng::TestScene t([&](eng::Scene& s) {
        SceneCommon::Ground(s);
        SceneCommon::Managers(s, 5);
        knight = &SceneCommon::Knight(s, -12, 12);
        eng::GameObject& wave = s.CreateObject("Wave1");
        for (int i = 0; i < 3; ++i) {
            LevelData::Enemy e;
            e.kind = LevelData::EnemyKind::melee;
            e.posX = -12.6f;
            e.health = 100000;
            e.speed = 0;
            EnemyBuilder::Build(s, wave, e, 5);
        }
        for (std::size_t i = 0; i < wave.childCount(); ++i)
            if (auto* c = wave.GetChild(i).GetComponent<EnemyController>()) foes.push_back(c);
    });
    ASSERT_EQ(foes.size(), 3u);
    eng::BoxCollider2D* blade = knight->swords ? knight->swords->GetComponent<eng::BoxCollider2D>() : nullptr;
    ASSERT_NE(blade, nullptr);
    knight->ActivateProtection(false);

    std::vector<float> last;
    for (auto* f : foes) last.push_back(-1);
    int hits = 0, bladeOn = 0;
    bool wasOn = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
        if (frame % 6 == 0) knight->OnButtonAttackPressed();
        t.Frame();
        const bool on = blade->isActiveAndEnabled();
        if (on && !wasOn) ++bladeOn;
        wasOn = on;
        for (std::size_t i = 0; i < foes.size(); ++i) {
            if (last[i] >= 0 && foes[i]->health < last[i]) ++hits;
            last[i] = foes[i]->health;
        }
        if (frame % 30 == 0)
            std::printf("t=%.2f knight x=%.2f blade=%d foe x=%.2f hp=%.0f\n", eng::Time::time(),
                        knight->transform().position().x, on, foes[0]->transform().position().x, foes[0]->health);
    }
    std::printf("blade switched on %d times, %d hits\n", bladeOn, hits);
    EXPECT_GT(bladeOn, 5);
    EXPECT_GE(hits, bladeOn);
}

}  // namespace
