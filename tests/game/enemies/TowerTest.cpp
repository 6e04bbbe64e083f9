// The siege tower as a level builds it (rig, wheels, spikes, planks and its two troopers with
// the level's arrows), rolling in from either side toward the real castle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/SiegeObjectController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/enemies/WoodController.h"
#include "game/knight/Strike.h"
#include "game/level/Rotate.h"
#include "game/scenes/SceneValues.h"
#include "tests/game/enemies/LevelBattle.h"

namespace {

using built_level::Spawned;
namespace V = SceneValues;

LevelData::Enemy TowerAt(float x) { return built_level::Foe(LevelData::EnemyKind::siegeTower, x); }

struct Siege : built_level::LevelBattle {
    // The lists are filled from the tower's own children while it is whole. The pointers are kept
    // here, so a test can still reach a trooper after it has left the tower.
    explicit Siege(LevelData::Enemy setup, float difficulty = 1) : LevelBattle({setup}, difficulty) {
        t = &Get<SiegeTowerController>();
        wheels = t->wheels->children();
        spikes = t->spikes->children();
        planks = t->woods->children();
        for (eng::GameObject* mark : t->troopers->children())
            troopers.push_back(mark->GetComponent<TrooperController>());
        // ASSERT can't be used in a constructor because it returns from the function, so the
        // counts are only expected here. The tests index both troopers and the first plank.
        EXPECT_EQ(troopers.size(), 2u);
        EXPECT_GE(planks.size(), 1u);
    }
    SiegeTowerController& tower() const { return *t; }
    float x() const { return tower().transform().position().x; }
    void Run(float s) const { scene->RunSeconds(s); }
    template <class Pred>
    bool Until(Pred p, float seconds) const {
        // Seconds become whole frames at 60 a second. The cast cuts off any fraction, and the
        // extra frame makes up for it.
        return scene->RunUntil(p, static_cast<int>(seconds * 60) + 1);
    }
    // Rolls to its stop and lets the troopers settle in.
    void Arrive() const {
        // A failed ASSERT returns from this helper only; the test that called it runs on with the
        // failure recorded.
        ASSERT_TRUE(Until([&] { return tower().isReachDes; }, 40));
    }
    void Destroy() const {
        // A last hit at -1 is at least a second old at any time in the level, so the blow can't be
        // refused for following another too closely. One more than the current health kills at any
        // difficulty.
        tower().lastCollideTime = -1;
        tower().TakeDamage(tower().health + 1);
        ASSERT_TRUE(tower().isDead);
    }
    // The troopers' arrows, in the order they were loosed.
    std::vector<Spawned> Thrown() const {
        // Copies are returned, so a list taken earlier stays as it was while the log grows. Its
        // order is the order in which the arrows were handed out.
        std::vector<Spawned> arrows;
        for (const Spawned& s : log)
            if (s.tag == troopers[0]->weapon) arrows.push_back(s);
        return arrows;
    }
    // One shot's cycle of a trooper: the shooting state, then the pause.
    float Cycle(const TrooperController& trooper) const {
        const eng::Animator& a = *trooper.gameObject().GetComponent<eng::Animator>();
        const auto& states = a.controller()->states();
        // The attack state is looked up by the trooper's own attackName, so the length fits
        // whichever animation it is set to use.
        return states[static_cast<std::size_t>(a.controller()->FindState(trooper.attackName))].length +
               trooper.waitAttackDuration;
    }

    SiegeTowerController* t = nullptr;
    std::vector<eng::GameObject*> wheels, spikes, planks;
    std::vector<TrooperController*> troopers;
};

eng::Animator& Anim(const eng::Component& c) { return *c.gameObject().GetComponent<eng::Animator>(); }
// A wheel turns for as long as its Rotate component is enabled, so that switch stands for the
// motion.
bool Spinning(const eng::GameObject& wheel) { return wheel.GetComponent<Rotate>()->enabled(); }
bool PartDead(const eng::GameObject& part) { return part.GetComponent<eng::Animator>()->GetBool("isDead"); }

// ---------------------------------------------------------------- rolling in

TEST(SiegeTower, RollsInAndStopsShortOfTheCastle) {
    struct Case {
        float startX, speed;
        bool desRight;
        float scaleX;  // art faces left at a positive scale
    } cases[] = {{-20, 3, true, -V::kTowerScale}, {15, 2.5f, false, V::kTowerScale}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startX);
        LevelData::Enemy setup = TowerAt(c.startX);
        setup.speed = c.speed;
        Siege g(setup);
        const float stop = g.tower().desPosX;
        EXPECT_EQ(g.tower().isDesRight, c.desRight);
        // A tower from the left stops at a negative x and one from the right at a positive one, so
        // neither crosses the castle.
        EXPECT_EQ(stop < 0, c.desRight);
        // Its front stays off the wall.
        const eng::Bounds2D wall = g.CastleWall().bounds();
        EXPECT_GT(std::fabs(stop), wall.max.x);
        EXPECT_FLOAT_EQ(g.tower().transform().localScale().x, c.scaleX);
        // The troopers turn with it.
        EXPECT_EQ(g.troopers[0]->transform().lossyScale().x < 0, c.desRight);
        EXPECT_TRUE(Spinning(*g.wheels[0]));

        float before = g.x();
        bool stopped = false;
        for (int frame = 0; frame < 40 * 60 && !stopped; ++frame) {
            // After the loop this holds x from just before the last frame. The stop mark then has
            // to lie between it and the current x, which shows that the tower halted in the first
            // possible frame.
            before = g.x();
            g.scene->Frame();
            stopped = g.tower().isReachDes;
            if (!stopped) {
                EXPECT_TRUE(c.desRight ? g.x() < stop : g.x() > stop) << "rolled past its stop";
            }
        }
        ASSERT_TRUE(stopped);
        // It stops in the first frame that reaches the mark.
        EXPECT_TRUE(c.desRight ? (g.x() >= stop && before < stop) : (g.x() <= stop && before > stop));
        // The last step is a full frame at the setup's speed, 3 / 60 = 0.05. A tenth more speed
        // would give 0.055, outside the tolerance, so the tower has no random spread like the
        // melee foe's.
        EXPECT_NEAR(std::fabs(g.x() - before), c.speed / 60, 1e-3f);
        const float stopX = g.x();
        for (eng::GameObject* w : g.wheels) EXPECT_FALSE(Spinning(*w));
        g.Run(1);
        EXPECT_FLOAT_EQ(g.x(), stopX);
    }
}

TEST(SiegeTower, TroopersShootFromTheTopOnlyOnceItHasArrivedTowardTheCastle) {
    for (float startX : {-12.0f, 12.0f}) {
        SCOPED_TRACE(startX);
        LevelData::Enemy setup = TowerAt(startX);
        setup.speed = 3;
        Siege g(setup);
        TrooperController& trooper = *g.troopers[0];
        EXPECT_TRUE(trooper.isOnSiegeTower);
        EXPECT_FALSE(trooper.shadow->activeSelf()) << "the tower's shadow serves while it rides";
        g.Run(1);
        EXPECT_FALSE(trooper.isAttacking) << "rides without shooting";
        EXPECT_TRUE(g.Thrown().empty());

        g.Arrive();
        EXPECT_TRUE(trooper.isReachSiegeDes);
        EXPECT_TRUE(trooper.isReachDes);
        const float arrived = eng::Time::time();
        ASSERT_TRUE(g.Until([&] { return trooper.isAttacking; }, 0.1f));
        EXPECT_TRUE(Anim(trooper).GetBool("isSiegeAttacking"));
        EXPECT_TRUE(Anim(trooper).GetBool("canAttack"));
        // Both troopers: a shot each at once, another each after the swing and the pause.
        g.Run(trooper.throwTime + g.Cycle(trooper) + 0.3f);
        const std::vector<Spawned> thrown = g.Thrown();
        // Two troopers with two shots each. Entries 0 and 1 are the first pair and 2 and 3 the
        // second, which is why the cycle is measured from 0 to 2. The 0.3 s margin leaves room for
        // frame steps without letting a third pair through.
        ASSERT_EQ(thrown.size(), 4u);
        EXPECT_NEAR(thrown[0].time - arrived, trooper.throwTime, 2.0f / 60);
        EXPECT_NEAR(thrown[2].time - thrown[0].time, g.Cycle(trooper), 3.0f / 60);
        for (const Spawned& a : thrown) {
            // The arrow's x scale gives its way: 1 flies right from a tower on the left, -1 flies
            // left.
            EXPECT_EQ(a.scaleX, startX < 0 ? 1 : -1);
            EXPECT_GT(a.position.y, g.CastleWall().bounds().max.y) << "from the top of the tower";
        }
        EXPECT_FALSE(Anim(trooper).GetBool("isSiegeFalling"));
    }
}

// ---------------------------------------------------------------- damage

TEST(SiegeTower, HealthScalesWithTheLevelAndOnlyTheFirstOfTwoCloseHitsCounts) {
    LevelData::Enemy setup = TowerAt(-20);
    setup.health = 50;
    Siege g(setup, 1.1f);
    EXPECT_FLOAT_EQ(g.tower().health, 55);
    EXPECT_FLOAT_EQ(g.tower().startHealth, 55);

    // As with the melee foe, the first moments of a level can fall inside the hit window, so the
    // first blow waits until that has passed.
    g.Run(0.2f);
    g.tower().TakeDamage(5);
    // The tower rolls on, so its place is read before another frame runs; the digit was set from
    // where the tower stood at the blow.
    const eng::Vec3 at = g.tower().transform().position();
    g.Run(0.1f);
    g.tower().TakeDamage(5);
    EXPECT_FLOAT_EQ(g.tower().health, 50);
    EXPECT_EQ(g.Count("Number5"), 1);
    const Spawned* digit = g.Last("Number5");
    ASSERT_NE(digit, nullptr);
    EXPECT_NEAR(digit->position.x, at.x, 1e-4f);
    EXPECT_NEAR(digit->position.y, at.y + EnemyDamage::kNumberHeight, 1e-4f);
    g.Run(0.05f);
    // This comes 0.15 s after the first hit and 0.05 s after the refused one. It counts, so the
    // refused hit did not start a new window.
    g.tower().TakeDamage(5);
    EXPECT_FLOAT_EQ(g.tower().health, 45);
    EXPECT_EQ(g.Count("Skull"), 0);
}

TEST(SiegeTower, TheKnightsStrikeFindsTheTowerBehindItsWoodCollider) {
    LevelData::Enemy setup = TowerAt(-20);
    setup.health = 50;
    Siege g(setup);
    g.Run(0.2f);
    using Targets =
        Strike::KindList<Strike::EnemyKind<TrooperController>, Strike::TowerKind<SiegeTowerController>>;
    // The blow is given only this collider. The strike has to find the tower's controller from it,
    // with the trooper kind tried from the same list, and report a tower as what it hit.
    const auto* wood = g.tower().gameObject().GetComponent<eng::BoxCollider2D>();
    Strike::Blow blow;
    blow.damage = 7;
    const Strike::Result r = Strike::HitWith(Targets{}, *wood, {-25, 0, 0}, blow);
    EXPECT_TRUE(r.struck);
    EXPECT_EQ(r.target, Strike::Target::Tower);
    EXPECT_FLOAT_EQ(g.tower().health, 43);
}

// ---------------------------------------------------------------- breaking apart

TEST(SiegeTower, PartsWaitDisabledUntilTheTowerBreaks) {
    Siege g(TowerAt(-20));
    g.Run(1);
    for (auto* part : g.spikes) {
        EXPECT_FALSE(part->GetComponent<SiegeObjectController>()->enabled());
        // A disabled component has not had its start, so the animator it looks up there is still
        // null. Enabling the part is what sets its breaking in motion.
        EXPECT_EQ(part->GetComponent<SiegeObjectController>()->anim, nullptr) << "no start yet";
        EXPECT_FALSE(PartDead(*part));
    }
    for (auto* plank : g.planks) {
        EXPECT_FALSE(plank->GetComponent<WoodController>()->enabled());
        // Without gravity the planks stay in place on the rolling tower; the scale turns to 1 when
        // they are thrown off.
        EXPECT_EQ(plank->GetComponent<eng::Rigidbody2D>()->gravityScale(), 0);
        EXPECT_EQ(plank->GetComponent<eng::BoxCollider2D>(), nullptr) << "carried with no shape to bump with";
        EXPECT_TRUE(plank->activeInHierarchy());
    }
}

TEST(SiegeTower, DestroyedItBreaksApartAndIsGoneAfterThreeAndAQuarterSeconds) {
    Siege g(TowerAt(-20));
    g.Arrive();
    g.Run(0.3f);
    const float blow = eng::Time::time();
    g.Destroy();

    // At once: the bar, the shadow and the decorative circles go, the wheels stop, and every
    // trooper learns of it.
    EXPECT_FALSE(g.tower().canvas->enabled());
    EXPECT_FALSE(g.tower().shadow->activeSelf());
    EXPECT_FALSE(g.tower().circles->activeSelf());
    for (auto* w : g.wheels) {
        EXPECT_FALSE(Spinning(*w));
        EXPECT_FALSE(w->GetComponent<eng::CircleCollider2D>()->enabled());
        EXPECT_TRUE(w->GetComponent<SiegeObjectController>()->enabled());
    }
    for (auto* tr : g.troopers) EXPECT_TRUE(tr->isSiegeTowerDestroyed);
    // With the window cleared, only the tower being dead can refuse the next blow.
    g.tower().lastCollideTime = -1;
    g.tower().TakeDamage(7);  // a wreck takes no blows
    EXPECT_EQ(g.Count("Number7"), 0);

    // Next frame the parts have had their start: spikes and wheels play their end...
    g.scene->Frame();
    for (auto* part : g.spikes) EXPECT_TRUE(PartDead(*part));
    for (auto* part : g.wheels) EXPECT_TRUE(PartDead(*part));
    // ...and the planks are thrown off by an impulse within the builder's ranges, spun by a
    // torque over a single step (force mode, not a kick), falling through everything.
    g.scene->Frame();
    for (auto* plank : g.planks) {
        auto& body = *plank->GetComponent<eng::Rigidbody2D>();
        const WoodController& wood = *plank->GetComponent<WoodController>();
        EXPECT_TRUE(PartDead(*plank));
        EXPECT_EQ(body.gravityScale(), 1);
        EXPECT_EQ(plank->GetComponent<eng::BoxCollider2D>(), nullptr);
        // An impulse changes velocity by its size over the mass, so the force range divided by the
        // mass gives the range of speeds to expect.
        const float m = body.mass();
        EXPECT_GE(body.velocity().x, wood.minForceX / m - 1e-3f);
        EXPECT_LE(body.velocity().x, wood.maxForceX / m + 1e-3f);
        EXPECT_GE(body.velocity().y, wood.minForceY / m - 0.4f) << "less a step or two of gravity";
        EXPECT_LE(body.velocity().y, wood.maxForceY / m);
        // The product is positive only when the spin and the torque have the same sign, so the
        // check serves for either direction.
        EXPECT_GT(body.angularVelocity() * wood.torque, 0) << "spun the torque's way";
    }
    // Up, then down under gravity, before it is removed.
    auto& first = *g.planks[0]->GetComponent<eng::Rigidbody2D>();
    // The limit ends half a second before the planks are removed, which leaves time to watch one
    // fall for 0.2 s while it is still active.
    ASSERT_TRUE(g.Until([&] { return first.velocity().y < 0; }, WoodController::kRemoveDelay - 0.5f));
    const float y0 = g.planks[0]->transform().position().y;
    g.Run(0.2f);
    EXPECT_LT(g.planks[0]->transform().position().y, y0) << "falls away under gravity";

    // Planks go at 1.75 s, the tower at 3.25 s.
    g.Run(blow + WoodController::kRemoveDelay - 0.05f - eng::Time::time());
    EXPECT_TRUE(g.planks[0]->activeSelf());
    g.Run(0.1f);
    for (auto* plank : g.planks) EXPECT_FALSE(plank->activeSelf());
    // The length of the run is worked out from the time of the blow, so the runs before it can
    // change without moving the check. It starts 0.05 s before the removal and the next run ends
    // 0.05 s after it.
    g.Run(blow + SiegeTowerController::kRemoveDelay - 0.05f - eng::Time::time());
    EXPECT_TRUE(g.tower().gameObject().activeSelf());
    g.Run(0.1f);
    EXPECT_FALSE(g.tower().gameObject().activeSelf());
}

class TowerSide : public testing::TestWithParam<float> {};

TEST_P(TowerSide, TroopersDropLandDetachAndShootFromTheGroundAfterTheirPause) {
    const float side = GetParam();
    Siege g(TowerAt(side * 12));
    g.Arrive();
    TrooperController& trooper = *g.troopers[0];
    const float x = trooper.transform().position().x;
    const float y0 = trooper.transform().position().y;
    const float ground = trooper.landPosY;
    g.Destroy();
    // The tower had arrived, so shots may already have been loosed. The count during the fall is
    // compared with this one and not with zero.
    const std::size_t shotsBefore = g.Thrown().size();

    g.Run(0.5f);
    const float fall = TrooperController::kSiegeFallSpeed;
    EXPECT_TRUE(Anim(trooper).GetBool("isSiegeFalling"));
    // The drop has a constant speed. Two frames of it are allowed for the start of the fall.
    EXPECT_NEAR(trooper.transform().position().y, y0 - fall * 0.5f, fall * 2 / 60);
    EXPECT_FLOAT_EQ(trooper.transform().position().x, x);
    EXPECT_EQ(g.Thrown().size(), shotsBefore) << "no shots while the tower falls apart";

    ASSERT_TRUE(g.Until([&] { return !trooper.isOnSiegeTower; }, 3));
    const float landed = eng::Time::time();
    EXPECT_LE(trooper.transform().position().y, ground);
    // The trooper lands in the first frame at or below its ground line, so it can overshoot by one
    // frame's fall at most.
    EXPECT_GT(trooper.transform().position().y, ground - fall / 60 - 1e-3f);
    // With no parent it is no longer part of the tower, so hiding the wreck later does not hide
    // the trooper.
    EXPECT_EQ(trooper.gameObject().parent(), nullptr) << "left the tower";
    EXPECT_TRUE(trooper.shadow->activeSelf());
    EXPECT_FALSE(Anim(trooper).GetBool("isSiegeFalling"));
    EXPECT_TRUE(trooper.isReachDes) << "its tower had arrived: it shoots where it landed";
    EXPECT_EQ(trooper.transform().lossyScale().x < 0, side < 0) << "still faces the castle";

    const std::size_t shotsAtLanding = g.Thrown().size();
    ASSERT_TRUE(g.Until([&] { return g.Thrown().size() > shotsAtLanding; }, 4));
    // After a landing the pause comes first and the throw second, unlike the arrival on the tower,
    // where the first shot needs only the throw time.
    EXPECT_NEAR(eng::Time::time() - landed, trooper.waitAttackDuration + trooper.throwTime, 3.0f / 60);
    EXPECT_EQ(g.Thrown().back().scaleX, side < 0 ? 1 : -1);
    EXPECT_LT(g.Thrown().back().position.y, g.CastleWall().bounds().max.y) << "from the ground now";

    // The wreck goes; the troopers stay and keep shooting.
    g.Run(SiegeTowerController::kRemoveDelay);
    EXPECT_FALSE(g.tower().gameObject().activeSelf());
    EXPECT_TRUE(trooper.gameObject().activeInHierarchy());
    const std::size_t shots = g.Thrown().size();
    // One cycle and a little more is enough for at least one new arrow after the wreck has gone.
    g.Run(g.Cycle(trooper) + 0.2f);
    EXPECT_GT(g.Thrown().size(), shots);
}

TEST_P(TowerSide, DestroyedWhileRollingItsTroopersWalkToTheirOwnStopPoints) {
    const float side = GetParam();
    LevelData::Enemy setup = TowerAt(side * 20);
    setup.speed = 2;
    Siege g(setup);
    g.Run(0.5f);
    const float towerX = g.x();
    // The tower is destroyed after half a second of rolling, long before its stop, so the troopers
    // land without having reached any shooting place.
    g.Destroy();
    g.Run(0.2f);
    EXPECT_FLOAT_EQ(g.x(), towerX) << "a wreck rolls no further";
    TrooperController& trooper = *g.troopers[0];
    ASSERT_TRUE(g.Until([&] { return !trooper.isOnSiegeTower; }, 3));
    EXPECT_TRUE(g.Thrown().empty()) << "never shot from the tower";
    EXPECT_FALSE(trooper.isReachDes);
    // Between the builder's two marks, mirrored on the left.
    EXPECT_GE(side * trooper.desPosX, std::min(trooper.firstPosX, trooper.secondPosX));
    // Multiplying by the side folds a negative stop on the left onto the positive marks. Taking
    // the smaller and the larger of the two marks makes the check independent of their order.
    EXPECT_LE(side * trooper.desPosX, std::max(trooper.firstPosX, trooper.secondPosX));
    ASSERT_TRUE(g.Until([&] { return trooper.isReachDes; }, 15));
    EXPECT_NEAR(trooper.transform().position().x, trooper.desPosX, trooper.speed / 60 + 1e-3f);
    // The limit is the throw time with half a second to spare, and the pause between shots is not
    // part of it.
    ASSERT_TRUE(g.Until([&] { return !g.Thrown().empty(); }, trooper.throwTime + 0.5f));
    EXPECT_EQ(g.Thrown()[0].scaleX, side < 0 ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(BothSides, TowerSide, testing::Values(-1.0f, 1.0f),
                         [](const testing::TestParamInfo<float>& i) {
                             return std::string(i.param < 0 ? "FromTheLeft" : "FromTheRight");
                         });

// ---------------------------------------------------------------- the wave

TEST(SiegeTower, BothTroopersCountForTheWaveOnTheTowerOrAfterLanding) {
    Siege g(TowerAt(-20));
    // The troopers are the members that count. The tower's own destruction takes nothing off the
    // number alive.
    EXPECT_EQ(g.wave().GetTotalEnemies(), 2) << "one tower, two deaths";
    g.Arrive();

    // One dies on the tower...
    g.troopers[0]->takeDamage(1e6f);
    EXPECT_EQ(g.wave().GetNumberAliveEnemies(), 1);
    EXPECT_EQ(g.Count("Skull"), 1);

    // ...the other after it has dropped and left the tower.
    g.Destroy();
    TrooperController& second = *g.troopers[1];
    ASSERT_TRUE(g.Until([&] { return !second.isOnSiegeTower; }, 3));
    ASSERT_EQ(second.gameObject().parent(), nullptr);
    EXPECT_NE(g.troopers[0]->gameObject().parent(), nullptr) << "a trooper killed on the tower stays with it";
    g.Run(0.2f);
    second.takeDamage(1e6f);
    EXPECT_TRUE(second.isDead);
    // The second trooper is no longer below the wave in the scene, yet its death still reaches it.
    // The melee foe that a test detaches by hand is not counted in that way.
    EXPECT_EQ(g.wave().GetNumberAliveEnemies(), 0);
    EXPECT_TRUE(g.wave().GetIsWageDefeated());
}

}  // namespace
