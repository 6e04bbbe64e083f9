// The castle's warnings watch the foes of the level the game builds, found through the level's
// links: a foe striking out of the camera's sight raises the arrow on its side of the screen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/enemies/EnemyBase.h"
#include "game/level/CastleWarnings.h"
#include "tests/game/level/RealLevel.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using realtest::RealLevel;

TEST(FoesOutOfSight, AStrikeOutOfSightRaisesTheArrowOnItsSideUntilItStops) {
    adstest::AdsSandbox ads;
    for (int side : {-1, 1}) {
        SCOPED_TRACE(side);
        RealLevel l(1);
        CastleWarnings* w = l.scene().scene().FindComponent<CastleWarnings>();
        ASSERT_NE(w, nullptr);
        std::vector<EnemyBase*> foes;
        l.scene().scene().FindComponents(foes);
        ASSERT_FALSE(foes.empty());
        // One of the waves' foes, out on the field far beyond the view, held still (its own
        // frames would walk it off); the wave itself has not come yet.
        EnemyBase& foe = *foes.front();
        foe.SetEnabled(false);
        foe.gameObject().SetParent(nullptr, true);
        foe.gameObject().SetActive(true);
        eng::Vec3 at = foe.transform().position();
        at.x = side * 40.0f;
        foe.transform().SetPosition(at);
        l.Frames(2);
        EXPECT_FALSE(w->MarkerShown(side)) << "standing, it raises nothing";

        foe.isAttacking = true;
        l.Frames(2);
        EXPECT_TRUE(w->MarkerShown(side));
        EXPECT_FALSE(w->MarkerShown(-side));

        // A fallen foe is no danger, whatever its last swing.
        foe.isDead = true;
        l.Run(0.5f);
        EXPECT_FALSE(w->MarkerShown(side));
    }
}

}  // namespace
