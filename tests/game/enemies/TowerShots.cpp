// Pictures of a siege tower from the art's rig with its real components, to look at: rolling in,
// standing with its archers shooting, breaking apart, and the archers on the ground.
// Usage: cw_tower_shots OUT_DIR
#include <cstdio>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/enemies/SiegeObjectController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/enemies/WoodController.h"
#include "game/level/LevelManager.h"
#include "game/level/Rotate.h"
#include "game/scenes/RigBuilder.h"
#include "game/scenes/SceneAnimators.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"
#include "tests/game/scenes/ShotTool.h"

namespace {

namespace V = SceneValues;

// Puts together by hand the scene that TestScene runs for the pictures. Every part group is looked
// up by name in the tower's rig and tested before use, so art without one of them still gives a
// tower, only with fewer moving parts.
void Build(eng::Scene& s) {
    s.CreateObject("Level").AddComponent<LevelManager>();
    eng::GameObject& cam = s.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({-8, 0, -10});
    auto& c = cam.AddComponent<eng::Camera>();
    c.SetOrthographicSize(5);
    c.SetBackgroundColor({0.62f, 0.80f, 0.93f, 1});

    eng::GameObject& tower = ScenePieces::Rig(s, "siege-tower", nullptr);
    tower.SetName("SiegeTower1");
    tower.SetTag("Wood");
    tower.transform().SetPosition({-15, V::kGroundY, 0});
    // Centred 3 above the root with a height of 6, the box reaches from the root up to 6, so it
    // stands on the ground line with the tower.
    tower.AddComponent<eng::BoxCollider2D>(eng::Vec2{3, 6}, eng::Vec2{0, 3}).SetTrigger(true);

    auto& st = tower.AddComponent<SiegeTowerController>();
    st.wheels = RigBuilder::FindPart(tower, "wheels");
    st.spikes = RigBuilder::FindPart(tower, "spikes");
    st.circles = RigBuilder::FindPart(tower, "circles");
    st.woods = RigBuilder::FindPart(tower, "woods");
    st.troopers = RigBuilder::FindPart(tower, "troopers");
    st.shadow = RigBuilder::FindPart(tower, "shadow");
    // The art faces left at a positive scale, which is what false says here.
    st.isOriginalRight = false;
    st.speed = 2.5f;
    st.health = 40;

    if (st.wheels)
        for (eng::GameObject* w : st.wheels->children()) {
            w->AddComponent<Rotate>(60.0f);
            w->AddComponent<eng::CircleCollider2D>(0.5f).SetTrigger(true);
            SceneAnimators::Attach(*w, "siege-wheel");
            // Left disabled so that the wheel does not play its end while the tower still rolls;
            // the spikes and planks below wait the same way.
            w->AddComponent<SiegeObjectController>().SetEnabled(false);
        }
    if (st.spikes)
        for (eng::GameObject* p : st.spikes->children()) {
            SceneAnimators::Attach(*p, "siege-spike");
            p->AddComponent<SiegeObjectController>().SetEnabled(false);
        }
    if (st.woods) {
        float spin = 40;
        for (eng::GameObject* p : st.woods->children()) {
            auto& body = p->AddComponent<eng::Rigidbody2D>();
            // A plank has a body from the start, so with any gravity it would drop off the tower
            // before the break.
            body.SetGravityScale(0);
            p->AddComponent<eng::BoxCollider2D>(eng::Vec2{1.4f, 0.3f}).SetTrigger(true);
            SceneAnimators::Attach(*p, "siege-wood");
            auto& wood = p->AddComponent<WoodController>();
            // The sideways range runs from -4 to 4, so planks may fly to either side, while the
            // upward range stays positive and throws them all up first.
            wood.minForceX = -4;
            wood.maxForceX = 4;
            wood.minForceY = 4;
            wood.maxForceY = 7;
            wood.torque = spin;
            // Flips the sign for the next plank: torques of 40, -40, 40 and so on, so neighbours
            // turn opposite ways.
            spin = -spin;
            wood.SetEnabled(false);
        }
    }
    if (st.troopers)
        for (eng::GameObject* t : st.troopers->children()) {
            // The trooper's own rig goes into the tower's existing child, so he rides along as its
            // child. This has to come before the shadow is looked up in him below.
            RigBuilder::BuildInto(*t, "enemy-trooper");
            SceneAnimators::Attach(*t, "enemy-trooper");
            auto& e = t->AddComponent<TrooperController>();
            e.isOnSiegeTower = true;
            // The height of his root when he stands on the ground, not the ground itself; the fall
            // from the broken tower ends here.
            e.landPosY = V::kGroundY + V::kEnemyRootLift;
            e.shadow = RigBuilder::FindPart(*t, "shadow");
            e.attackCondition = "isSiegeAttacking";
            e.attackName = "SiegeAttack";
            e.waitAttackDuration = 1;
            e.health = 20;
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    shot_tool::ShotDevice device(960, 540);
    if (!device.ok()) return 1;
    // Counts pictures that could not be saved. One failure does not stop the run, so the rest are
    // still tried and the exit code tells of it at the end.
    int failures = 0;
    {
        eng::TestScene t(Build);
        auto& tower = t.Get<SiegeTowerController>();
        t.RunSeconds(1);
        failures += !device.Save(t.scene(), out + "/tower-1-rolling.png");
        t.RunUntil([&] { return tower.isReachDes; });
        t.RunSeconds(0.7f);
        failures += !device.Save(t.scene(), out + "/tower-2-standing.png");
        // Far above the health of 40, so a single blow breaks the tower.
        tower.TakeDamage(1000);
        t.RunSeconds(0.45f);
        failures += !device.Save(t.scene(), out + "/tower-3-breaking.png");
        // This picture comes about 2.05 s after the blow, and the last one about 4.05 s after it.
        t.RunSeconds(1.6f);
        failures += !device.Save(t.scene(), out + "/tower-4-landed.png");
        t.RunSeconds(2);
        failures += !device.Save(t.scene(), out + "/tower-5-gone.png");
    }
    return failures ? 1 : 0;
}
