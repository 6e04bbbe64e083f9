// The knight at his field limit, swinging at melee foes standing just beyond it: every swing
// that the blade makes through them must take health off.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/MeleeController.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelData.h"
#include "game/scenes/EnemyBuilder.h"
#include "game/scenes/SceneCommon.h"

namespace {

TEST(SwordReach, SwingsAtTheLimitHurtFoesJustBeyondIt) {
    eng::Log::SetSink([](std::string_view) {});
    KnightController* knight = nullptr;
    std::vector<MeleeController*> foes;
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
            if (auto* c = wave.GetChild(i).GetComponent<MeleeController>()) foes.push_back(c);
    });
    ASSERT_EQ(foes.size(), 3u);
    eng::BoxCollider2D* blade = knight->swords ? knight->swords->GetComponent<eng::BoxCollider2D>() : nullptr;
    ASSERT_NE(blade, nullptr);
    knight->ActivateProtection(false);

    // Each switch-on of the blade is one swing; a swing must take health off every foe that
    // stands within its reach (a blade left on between swings, or a foe's body beyond the
    // blade, would show as swings that miss).
    std::vector<float> before(foes.size());
    std::vector<bool> outOfReach(foes.size());
    int swings = 0, checked = 0, swingsThatMissed = 0;
    bool wasOn = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        if (frame % 6 == 0) knight->OnButtonAttackPressed();
        t.Frame();
        const bool on = blade->isActiveAndEnabled();
        if (on && !wasOn) {
            ++swings;
            for (std::size_t i = 0; i < foes.size(); ++i) {
                before[i] = foes[i]->health;
                // In reach: the foe's body overlaps the span just ahead of him.
                outOfReach[i] = foes[i]->transform().position().x < knight->transform().position().x - 1.2f;
            }
        }
        if (!on && wasOn) {
            for (std::size_t i = 0; i < foes.size(); ++i) {
                if (outOfReach[i]) continue;
                ++checked;
                if (!(foes[i]->health < before[i])) {
                    ++swingsThatMissed;
                    ADD_FAILURE() << "swing " << swings << " at " << eng::Time::time() << " s missed foe "
                                  << i << " at x " << foes[i]->transform().position().x;
                }
            }
        }
        wasOn = on;
    }
    EXPECT_GE(swings, 10);
    EXPECT_GE(checked, 2 * swings) << "the foes were pushed out of reach: the test shows nothing";
    EXPECT_EQ(swingsThatMissed, 0);
}

}  // namespace
