/*
 * Runs whole siege towers through small scenes frame by frame and checks how they roll in, take
 * damage, break apart and let their troopers go. Siege builds the field, a wave if wanted and one
 * tower, and records what is spawned and thrown; the tests then advance time with Run, Until and
 * Arrive and read the controllers directly. Times are compared with tolerances of a few frames at
 * 60 frames a second. Destroy gives the killing blow in the break-up tests, usually after Arrive,
 * since a tower broken on the way leaves its troopers with a different job.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/time/Time.h"
#include "game/knight/Strike.h"
#include "tests/game/enemies/VariantTestScene.h"

using namespace enemy_test;
using namespace variant_test;

namespace {

// The scene is handed pointers to log and thrown, so both are declared before it and outlive it:
// members are destroyed in reverse order.
struct Siege {
    std::vector<Spawned> log;
    std::vector<Thrown> thrown;
    std::unique_ptr<eng::TestScene> scene;
    Tower t;
    // Stays null when the fixture is built with inWave false.
    WageManager* wave = nullptr;

    explicit Siege(TowerSpec setup, FieldSpec field = {}, bool inWave = true) {
        // Built in the body and not in the initialiser list, because the lambda writes t and wave.
        // Both come after scene in the struct, so their own initialisers would run later and wipe
        // what it had stored.
        scene = std::make_unique<eng::TestScene>([&](eng::Scene& s) {
            AddField(s, &log, field, MissilePools(&thrown));
            if (inWave) {
                // The wave has to exist before the tower, whose setup carries the pointer to it.
                // Changing setup is harmless to the caller, as it was passed by value.
                eng::GameObject& w = AddWave(s);
                wave = w.GetComponent<WageManager>();
                setup.wave = &w;
            }
            t = AddTower(s, setup);
        });
        scene->Frame();
    }
    // Const covers only the fixture's own members, so the const helpers can still move and damage
    // the tower through its pointer.
    SiegeTowerController& tower() const { return *t.tower; }
    float x() const { return tower().transform().position().x; }
    void Run(float s) const { scene->RunSeconds(s); }
    template <class Pred>
    bool Until(Pred p, float seconds) const {
        // Turns seconds into a frame limit, so a condition that never comes true fails the test
        // and does not hang it. The cast cuts fractions off and the extra frame makes up for that:
        // 20 s gives 1201 frames.
        return scene->RunUntil(p, static_cast<int>(seconds * 60) + 1);
    }
    // Rolls to its stop and lets the troopers settle in.
    void Arrive() const {
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        ASSERT_TRUE(Until([&] { return tower().isReachDes; }, 20));
    }
    // Kills with one blow whatever the health is after scaling: 55 left means a blow of 56.
    // Setting lastCollideTime back keeps a recent hit from making the tower ignore this one.
    void Destroy() const {
        tower().lastCollideTime = -1;
        tower().TakeDamage(tower().health + 1);
        ASSERT_TRUE(tower().isDead);
    }
};

eng::Animator& Anim(const eng::Component& c) { return *c.gameObject().GetComponent<eng::Animator>(); }
bool Spinning(const eng::GameObject& wheel) { return wheel.GetComponent<Rotate>()->enabled(); }
bool PartDead(const eng::GameObject& part) { return part.GetComponent<eng::Animator>()->GetBool("isDead"); }

// ---------------------------------------------------------------- rolling in

TEST(SiegeTower, RollsInAndStopsShortOfTheCastle) {
    struct Case {
        float startX, speed;
        bool desRight;
        float scaleX;  // art faces left at a positive scale
    } cases[] = {{-20, 3, true, -1}, {15, 2.5f, false, 1}};
    for (const Case& c : cases) {
        TowerSpec setup;
        setup.position = {c.startX, -1, 0};
        setup.speed = c.speed;
        Siege g(setup);
        EXPECT_EQ(g.tower().isDesRight, c.desRight);
        EXPECT_FLOAT_EQ(g.tower().desPosX, c.desRight ? -6.6f : 6.6f);
        EXPECT_FLOAT_EQ(g.tower().transform().localScale().x, c.scaleX);
        // The troopers turn with it.
        EXPECT_EQ(g.t.troopers[0]->transform().lossyScale().x < 0, c.desRight);
        EXPECT_TRUE(Spinning(*g.t.wheels[0]));

        // Holds the position from before the latest frame, so after the loop it and x() lie on
        // either side of the stop.
        float before = g.x();
        bool stopped = false;
        for (int frame = 0; frame < 20 * 60 && !stopped; ++frame) {
            before = g.x();
            g.scene->Frame();
            stopped = g.tower().isReachDes;
            if (!stopped) {
                EXPECT_TRUE(c.desRight ? g.x() < -6.6f : g.x() > 6.6f) << "rolled past its stop";
            }
        }
        ASSERT_TRUE(stopped) << c.startX;
        // It stops in the first frame that reaches the mark.
        EXPECT_TRUE(c.desRight ? (g.x() >= -6.6f && before < -6.6f) : (g.x() <= 6.6f && before > 6.6f));
        // The last step is a full one, 3 / 60 = 0.05 or 2.5 / 60 = 0.042, so the tower is not
        // pulled back onto the mark.
        EXPECT_NEAR(std::fabs(g.x() - before), c.speed / 60, 1e-3f);
        const float stopX = g.x();
        EXPECT_FALSE(Spinning(*g.t.wheels[0]));
        EXPECT_FALSE(Spinning(*g.t.wheels[1]));
        g.Run(1);
        EXPECT_FLOAT_EQ(g.x(), stopX);
    }
}

TEST(SiegeTower, TroopersShootFromTheTopOnlyOnceItHasArrivedTowardTheCastle) {
    for (float startX : {-12.0f, 12.0f}) {
        TowerSpec setup;
        setup.position = {startX, -1, 0};
        setup.speed = 3;
        setup.throwTime = 0.25f;
        setup.trooperWait = 1;
        Siege g(setup);
        TrooperController& trooper = *g.t.troopers[0];
        EXPECT_TRUE(trooper.isOnSiegeTower);
        EXPECT_FALSE(trooper.shadow->activeSelf()) << "the tower's shadow serves while it rides";
        // At speed 3 the tower has covered about 3 of the 5.4 units to its stop, so it is still
        // rolling here.
        g.Run(1);
        EXPECT_FALSE(trooper.isAttacking) << "rides without shooting";
        EXPECT_TRUE(g.thrown.empty());

        g.Arrive();
        EXPECT_TRUE(trooper.isReachSiegeDes);
        EXPECT_TRUE(trooper.isReachDes);
        const float arrived = eng::Time::time();
        ASSERT_TRUE(g.Until([&] { return trooper.isAttacking; }, 0.1f));
        EXPECT_TRUE(Anim(trooper).GetBool("isSiegeAttacking"));
        EXPECT_TRUE(Anim(trooper).GetBool("canAttack"));
        g.Run(2);
        // Both troopers: a shot each at once, another each after the swing and the pause.
        ASSERT_EQ(g.thrown.size(), 4u) << startX;
        // The throw comes throwTime after the swing begins, and the swing begins on arrival; two
        // frames of slack cover the rounding to whole frames.
        EXPECT_NEAR(g.thrown[0].time - arrived, 0.25f, 2.0f / 60);
        for (const Thrown& a : g.thrown) {
            // Missiles fly toward the castle: scale 1 from a tower on the left, -1 from one on the
            // right.
            EXPECT_EQ(a.scaleX, startX < 0 ? 1 : -1);
            EXPECT_GT(a.position.y, 3) << "from the top of the tower";
        }
        EXPECT_FALSE(Anim(trooper).GetBool("isSiegeFalling"));
    }
}

// ---------------------------------------------------------------- damage

TEST(SiegeTower, HealthScalesWithTheLevelAndOnlyTheFirstOfTwoCloseHitsCounts) {
    TowerSpec setup;
    setup.health = 50;
    Siege g(setup, {.levelDifficulty = 1.1f});
    // 50 * 1.1 = 55, and startHealth is scaled along with it.
    EXPECT_FLOAT_EQ(g.tower().health, 55);
    EXPECT_FLOAT_EQ(g.tower().startHealth, 55);

    g.Run(0.2f);
    // Taken before the hit because the tower is still rolling, while the digit is logged where it
    // appeared.
    const eng::Vec3 at = g.tower().transform().position();
    g.tower().TakeDamage(5);
    g.Run(0.1f);
    g.tower().TakeDamage(5);
    EXPECT_FLOAT_EQ(g.tower().health, 50);
    EXPECT_EQ(Count(g.log, "Number5"), 1);
    const Spawned* digit = Last(g.log, "Number5");
    ASSERT_NE(digit, nullptr);
    EXPECT_NEAR(digit->position.x, at.x, 1e-4f);
    EXPECT_NEAR(digit->position.y, at.y + 1.8f, 1e-4f);
    // Now 0.15 s after the first hit but only 0.05 s after the ignored one. This hit counts, so an
    // ignored hit does not start the wait again.
    g.Run(0.05f);
    g.tower().TakeDamage(5);
    EXPECT_FLOAT_EQ(g.tower().health, 45);
    EXPECT_EQ(Count(g.log, "Skull"), 0);
}

TEST(SiegeTower, TheKnightsStrikeFindsTheTowerBehindItsWoodCollider) {
    Siege g(TowerSpec{});
    g.Run(0.2f);
    using Targets =
        Strike::KindList<Strike::EnemyKind<TrooperController>, Strike::TowerKind<SiegeTowerController>>;
    // The blow is given only the collider; the tower's controller has to be found from it, after
    // the trooper kind listed first has not matched.
    const auto* wood = g.tower().gameObject().GetComponent<eng::Collider2D>();
    Strike::Blow blow;
    blow.damage = 7;
    const Strike::Result r = Strike::HitWith(Targets{}, *wood, {-25, 0, 0}, blow);
    EXPECT_TRUE(r.struck);
    EXPECT_EQ(r.target, Strike::Target::Tower);
    // 43 after a blow of 7, so the tower stood at 50.
    EXPECT_FLOAT_EQ(g.tower().health, 43);
}

// ---------------------------------------------------------------- breaking apart

TEST(SiegeTower, PartsWaitDisabledUntilTheTowerBreaks) {
    Siege g(TowerSpec{});
    g.Run(1);
    for (auto* part : g.t.spikes) {
        EXPECT_FALSE(part->GetComponent<SiegeObjectController>()->enabled());
        // A null anim shows that the controller's start has not run, which is stronger than its
        // being disabled now.
        EXPECT_EQ(part->GetComponent<SiegeObjectController>()->anim, nullptr) << "no start yet";
        EXPECT_FALSE(PartDead(*part));
    }
    for (auto* plank : g.t.planks) {
        EXPECT_FALSE(plank->GetComponent<WoodController>()->enabled());
        EXPECT_EQ(plank->GetComponent<eng::Rigidbody2D>()->gravityScale(), 0);
        EXPECT_TRUE(plank->GetComponent<eng::BoxCollider2D>()->enabled());
        EXPECT_TRUE(plank->activeInHierarchy());
    }
}

TEST(SiegeTower, DestroyedItBreaksApartAndIsGoneAfterThreeAndAQuarterSeconds) {
    TowerSpec setup;
    setup.plankForce = {3, 4};
    setup.plankTorque = 2;
    setup.plankSize = {1.2f, 0.3f};
    Siege g(setup);
    g.Arrive();
    g.Run(0.3f);
    // The later checks are timed from this moment, not from one another.
    const float blow = eng::Time::time();
    g.Destroy();

    // At once: the bar, the shadow and the decorative circles go, the wheels stop, and every
    // trooper learns of it.
    EXPECT_FALSE(g.t.canvas->enabled());
    EXPECT_FALSE(g.t.shadow->activeSelf());
    EXPECT_FALSE(g.t.circles->activeSelf());
    for (auto* w : g.t.wheels) {
        EXPECT_FALSE(Spinning(*w));
        EXPECT_FALSE(w->GetComponent<eng::CircleCollider2D>()->enabled());
        EXPECT_TRUE(w->GetComponent<SiegeObjectController>()->enabled());
    }
    for (auto* tr : g.t.troopers) EXPECT_TRUE(tr->isSiegeTowerDestroyed);
    // Clears the wait between hits, so if the next blow is refused it is because the tower is dead
    // and not because it came too soon.
    g.tower().lastCollideTime = -1;
    g.tower().TakeDamage(7);  // a wreck takes no blows
    EXPECT_EQ(Count(g.log, "Number7"), 0);

    // Next frame the parts have had their start: spikes and wheels play their end...
    g.scene->Frame();
    for (auto* part : g.t.spikes) EXPECT_TRUE(PartDead(*part));
    for (auto* part : g.t.wheels) EXPECT_TRUE(PartDead(*part));
    // ...and the planks are thrown off: an impulse of (3, 4) on a mass of 2, a torque over a
    // single step (force mode, not a kick), falling through everything.
    g.scene->Frame();
    for (auto* plank : g.t.planks) {
        auto& body = *plank->GetComponent<eng::Rigidbody2D>();
        EXPECT_TRUE(PartDead(*plank));
        EXPECT_EQ(body.gravityScale(), 1);
        EXPECT_FALSE(plank->GetComponent<eng::BoxCollider2D>()->enabled());
        // 3 / 2 = 1.5 sideways and 4 / 2 = 2 up. The upward tolerance is wider because gravity
        // near 9.8 takes about 0.2 in each 0.02 s step.
        EXPECT_NEAR(body.velocity().x, 1.5f, 0.05f);
        EXPECT_NEAR(body.velocity().y, 2.0f, 0.4f) << "2 up, less a step or two of gravity";
        const float inertia = 2 * (1.2f * 1.2f + 0.3f * 0.3f) / 12;  // the box under a scale of 1
        // The inertia is 2 * (1.44 + 0.09) / 12 = 0.255, so one step of torque gives 2 * 0.02 /
        // 0.255 = 0.157 radians, about 9 degrees, per second. Applied as a kick it would be some
        // 450, far outside the tolerance.
        const float torqueStep = 2 * 0.02f / inertia * 57.2957795f;  // degrees per second
        EXPECT_NEAR(body.angularVelocity(), torqueStep, 0.1f * torqueStep);
    }
    const float y0 = g.t.planks[0]->transform().position().y;
    // The plank is still rising at about 2 when y0 is read. Under gravity near 9.8 it is back at
    // that height after some 0.4 s, so a much shorter run would find it above.
    g.Run(0.5f);
    EXPECT_LT(g.t.planks[0]->transform().position().y, y0) << "falls away under gravity";

    // Planks go at 1.75 s, the tower at 3.25 s.
    g.Run(blow + 1.7f - eng::Time::time());
    EXPECT_TRUE(g.t.planks[0]->activeSelf());
    g.Run(0.1f);
    EXPECT_FALSE(g.t.planks[0]->activeSelf());
    EXPECT_FALSE(g.t.planks[1]->activeSelf());
    g.Run(blow + 3.2f - eng::Time::time());
    EXPECT_TRUE(g.tower().gameObject().activeSelf());
    g.Run(0.1f);
    EXPECT_FALSE(g.tower().gameObject().activeSelf());
}

TEST(SiegeTower, TroopersDropLandDetachAndShootFromTheGroundAfterTheirPause) {
    TowerSpec setup;
    setup.position = {-12, -1, 0};
    setup.trooperHeight = 5;
    setup.landPosY = -1;
    setup.trooperWait = 1;
    setup.throwTime = 0.25f;
    Siege g(setup);
    g.Arrive();
    TrooperController& trooper = *g.t.troopers[0];
    const float x = trooper.transform().position().x;
    const float y0 = trooper.transform().position().y;
    g.Destroy();
    const std::size_t shotsBefore = g.thrown.size();

    g.Run(0.5f);
    EXPECT_TRUE(Anim(trooper).GetBool("isSiegeFalling"));
    // The fall has a constant speed of 4.85 and does not accelerate: 2.425 down after half a
    // second, give or take two frames.
    EXPECT_NEAR(trooper.transform().position().y, y0 - 4.85f * 0.5f, 4.85f * 2 / 60);
    EXPECT_FLOAT_EQ(trooper.transform().position().x, x);
    // Half a second is longer than the throwTime of 0.25, so a throw begun on arrival and not
    // called off would show up here.
    EXPECT_EQ(g.thrown.size(), shotsBefore) << "no shots while the tower falls apart";

    ASSERT_TRUE(g.Until([&] { return !trooper.isOnSiegeTower; }, 2));
    const float landed = eng::Time::time();
    EXPECT_LE(trooper.transform().position().y, -1);
    // He may sink past the ground by up to one frame of falling, 4.85 / 60 = 0.081, but no
    // further.
    EXPECT_GT(trooper.transform().position().y, -1 - 4.85f / 60 - 1e-3f);
    EXPECT_EQ(trooper.gameObject().parent(), nullptr) << "left the tower";
    EXPECT_TRUE(trooper.shadow->activeSelf());
    EXPECT_FALSE(Anim(trooper).GetBool("isSiegeFalling"));
    EXPECT_TRUE(trooper.isReachDes) << "its tower had arrived: it shoots where it landed";
    // With no parent his local scale is his world scale, so the turn he had from the tower must
    // have been kept when he left it.
    EXPECT_LT(trooper.transform().localScale().x, 0) << "still faces the castle";

    ASSERT_TRUE(g.Until([&] { return g.thrown.size() > shotsBefore; }, 3));
    // The pause of 1 s comes before the first shot from the ground, then 0.25 s to the throw. On
    // the tower the first swing began at once.
    EXPECT_NEAR(eng::Time::time() - landed, 1.0f + 0.25f, 3.0f / 60);
    EXPECT_EQ(g.thrown.back().scaleX, 1);
    EXPECT_LT(g.thrown.back().position.y, 1) << "from the ground now";

    // The wreck goes; the troopers stay and keep shooting.
    g.Run(3);
    EXPECT_FALSE(g.tower().gameObject().activeSelf());
    EXPECT_TRUE(trooper.gameObject().activeInHierarchy());
    const std::size_t shots = g.thrown.size();
    g.Run(1.6f);
    EXPECT_GT(g.thrown.size(), shots);
}

TEST(SiegeTower, DestroyedWhileRollingItsTroopersWalkToTheirOwnStopPoints) {
    TowerSpec setup;
    setup.position = {-20, -1, 0};
    setup.speed = 2;
    Siege g(setup);
    g.Run(0.5f);
    // After about half a second at speed 2 the tower is near -19, far short of its stop at -6.6.
    const float towerX = g.x();
    g.Destroy();
    g.Run(0.2f);
    EXPECT_FLOAT_EQ(g.x(), towerX) << "a wreck rolls no further";
    TrooperController& trooper = *g.t.troopers[0];
    ASSERT_TRUE(g.Until([&] { return !trooper.isOnSiegeTower; }, 3));
    EXPECT_TRUE(g.thrown.empty()) << "never shot from the tower";
    EXPECT_FALSE(trooper.isReachDes);
    // The fixture's troopers stop between 9 and 10, mirrored on the left.
    EXPECT_GE(trooper.desPosX, -10);
    EXPECT_LE(trooper.desPosX, -9);
    ASSERT_TRUE(g.Until([&] { return trooper.isReachDes; }, 10));
    // Like the tower he stops in the first frame past his mark, so he may be one step off.
    EXPECT_NEAR(trooper.transform().position().x, trooper.desPosX, 1.0f / 60 + 1e-3f);
    ASSERT_TRUE(g.Until([&] { return !g.thrown.empty(); }, 1));
    EXPECT_EQ(g.thrown[0].scaleX, 1);
}

// ---------------------------------------------------------------- the wave

TEST(SiegeTower, BothTroopersCountForTheWaveOnTheTowerOrAfterLanding) {
    TowerSpec setup;
    setup.trooperHealth = 5;
    Siege g(setup);
    ASSERT_NE(g.wave, nullptr);
    // Only the troopers are counted; the tower itself adds nothing to the total.
    EXPECT_EQ(g.wave->GetTotalEnemies(), 2) << "one tower, two deaths";
    g.Arrive();

    // One dies on the tower...
    g.t.troopers[0]->takeDamage(10);
    EXPECT_EQ(g.wave->GetNumberAliveEnemies(), 1);
    EXPECT_EQ(Count(g.log, "Skull"), 1);

    // ...the other after it has dropped and left the tower.
    g.Destroy();
    TrooperController& second = *g.t.troopers[1];
    ASSERT_TRUE(g.Until([&] { return !second.isOnSiegeTower; }, 3));
    ASSERT_EQ(second.gameObject().parent(), nullptr);
    // He keeps his parent because only a living trooper drops and detaches.
    EXPECT_NE(g.t.troopers[0]->gameObject().parent(), nullptr)
        << "a trooper killed on the tower stays with it";
    g.Run(0.2f);
    second.takeDamage(10);
    EXPECT_TRUE(second.isDead);
    EXPECT_EQ(g.wave->GetNumberAliveEnemies(), 0);
    // The wave is won by the second trooper's death alone, though the wreck has not been cleared
    // away yet.
    EXPECT_TRUE(g.wave->GetIsWageDefeated());
}

}  // namespace
