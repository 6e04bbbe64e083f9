/*
 * Runs small simulated scenes in which a weapon's trigger box meets the castle's wall or the
 * knight, then checks the health lost, where dust or blood appears and when a missile goes
 * inactive. A test builds a Field, which sets up the scene and plays its first frame; it then
 * moves a blade, lets an enemy walk or shoots a missile, runs frames so that contacts happen, and
 * reads health and the spawn log. Blades and enemies are added while the scene is built, whereas
 * missiles come later from a pool. Expected points are worked out from box edges, so resizing a
 * box means reworking them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "game/enemies/ArrowController.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/ProjectileController.h"
#include "game/enemies/RamController.h"
#include "game/enemies/SwordController.h"
#include "tests/game/enemies/EnemyTestScene.h"

using namespace enemy_test;

namespace {

constexpr float kDeg = 3.14159265f / 180;

// The castle's wall box is [-2, 2] x [-0.5, 2.5]; the knight's box, at (5, 0), [4.7, 5.3] x [-0.6, 0.6].
constexpr eng::Vec3 kKnightAt{5, 0, 0};
// Clear of both boxes, so moving a blade here ends its contact and lets the next move count as a
// new one.
constexpr eng::Vec3 kFarAway{-30, 8, 0};

// Marching and Hunting both put a MeleeController above the blade; they differ only in
// isDetectEnemy, which the test sets for Hunting once the scene exists.
enum class Owner { None, Marching, Hunting };

// The scene setup is handed the address of `log`, so `log` is declared first: members are
// destroyed in reverse order, and the scene goes before the vector it was given. For the same
// reason a Field should stay where it was built.
struct Field {
    std::vector<Spawned> log;
    std::unique_ptr<eng::TestScene> scene;

    Field(float difficulty, std::function<void(eng::Scene&)> more, eng::Vec3 knightAt = kKnightAt,
          std::vector<ObjectPooler::Pool> pools = {}) {
        // `more` runs after AddField, so what it adds joins a scene that already holds the field;
        // it may be null when a test needs only pools.
        scene = std::make_unique<eng::TestScene>([&](eng::Scene& s) {
            AddField(s, &log, {.levelDifficulty = difficulty, .knightPosition = knightAt}, std::move(pools));
            if (more) more(s);
        });
        // The first frame is played before the knight's values are overwritten, so nothing done in
        // that frame can replace the zeros below.
        scene->Frame();
        // A blow's damage is then exactly what he loses.
        knight().defense = 0;
        knight().recoverHealth = 0;
    }
    KnightController& knight() const { return scene->Get<KnightController>(); }
    CastleController& castle() const { return scene->Get<CastleController>(); }
    void Step() const { scene->RunFrames(3); }  // at least one physics step and its contacts
};

// A weapon's trigger, a 0.4 box, on its own object (under `parent` if given).
eng::GameObject& AddBlade(eng::Scene& s, eng::GameObject* parent) {
    eng::GameObject& blade = s.CreateObject("Blade", parent);
    blade.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 0.4f}).SetTrigger(true);
    // This is a world position even under a parent: the tests move a blade to the wall while its
    // owner stays far away.
    blade.transform().SetPosition(kFarAway);
    return blade;
}

eng::GameObject& AddOwner(eng::Scene& s, Owner owner) {
    eng::GameObject& o = s.CreateObject("Owner");
    o.transform().SetPosition(kFarAway);
    // Speed 0 keeps the owner from walking off and carrying its child blade with it.
    if (owner != Owner::None) o.AddComponent<MeleeController>().speed = 0;
    return o;
}

}  // namespace

// ---------------------------------------------------------------- swords

TEST(Sword, StrikesTheCastleOnlyForAMarchingMeleeEnemyAndTheKnightForAnyOwner) {
    struct Case {
        const char* what;
        Owner owner;
        bool hitsCastle;
    } cases[] = {
        {"melee enemy at the castle", Owner::Marching, true},
        {"melee enemy hunting the knight", Owner::Hunting, false},
        {"rider's skeleton (no melee enemy above it)", Owner::None, false},
    };
    for (const Case& c : cases) {
        eng::GameObject* blade = nullptr;
        Field f(1.25f, [&](eng::Scene& s) {
            blade = &AddBlade(s, &AddOwner(s, c.owner));
            // 10 * 1.25 = 12.5 must come out as 12, while the ram's 13.5 must come out as 14: ties
            // go to the even number, and rounding halves up would fail here with 13.
            blade->AddComponent<SwordController>().damage = 10;  // 12.5: deals 12
        });
        if (c.owner == Owner::Hunting) f.scene->Get<MeleeController>().isDetectEnemy = true;
        EXPECT_FLOAT_EQ(blade->GetComponent<SwordController>()->damage, 12) << c.what;

        // Into the wall, out, and in again: every new contact is a blow.
        const float wall = f.castle().GetHealth();
        for (int blow = 0; blow < 2; ++blow) {
            // The 0.4 box spans x from -2.3 to -1.9, so it overlaps the wall's edge by 0.1 while
            // its centre stays outside; the nearest wall point is then (-2, 1).
            blade->transform().SetPosition({-2.1f, 1, 0});
            f.Step();
            blade->transform().SetPosition(kFarAway);
            f.Step();
        }
        // Two blows of 12 make 24; a blade that struck only on its first contact would take 12.
        EXPECT_FLOAT_EQ(f.castle().GetHealth(), c.hitsCastle ? wall - 24 : wall) << c.what;
        EXPECT_EQ(Count(f.log, "IceDust"), c.hitsCastle ? 2 : 0) << c.what;
        if (c.hitsCastle) {
            // At the wall's point nearest the blade, lifted a little, at depth 0.
            const Spawned* dust = Last(f.log, "IceDust");
            EXPECT_NEAR(dust->position.x, -2.0f, 1e-5f);
            EXPECT_NEAR(dust->position.y, 1.05f, 1e-5f);
            EXPECT_EQ(dust->position.z, 0);
        }

        // The knight, touched at his box's top-left corner.
        const float health = f.knight().health;
        // The blade covers [4.35, 4.75] x [0.5, 0.9] and so overlaps only the corner (4.7, 0.6).
        // Blood is expected 0.05 above that point, at y 0.65.
        blade->transform().SetPosition({4.55f, 0.7f, 0});
        f.Step();
        EXPECT_FLOAT_EQ(health - f.knight().health, 12) << c.what;
        const Spawned* blood = Last(f.log, "KnightBlood");
        ASSERT_NE(blood, nullptr) << c.what;
        EXPECT_NEAR(blood->position.x, 4.7f, 1e-5f);
        EXPECT_NEAR(blood->position.y, 0.65f, 1e-5f);
        EXPECT_EQ(blood->position.z, 0);
    }
}

TEST(Sword, AnEnemyThatTurnedOnTheKnightWalksIntoTheCastleSwordOutWithoutHarmingIt) {
    EnemySpec setup;
    setup.position = {-6, 0, 0};
    setup.bodySize = {0.2f, 1.6f};  // notices the knight only when it stands on him
    setup.swordOut = true;
    MeleeController* enemy = nullptr;
    Field f(1, [&](eng::Scene& s) { enemy = &AddEnemy(s, setup); }, {-4.5f, 0, 0});
    // The knight may leave only after he has been noticed, or the enemy would still be marching on
    // the castle and the test would cover the wrong case.
    ASSERT_TRUE(f.scene->RunUntil([&] { return enemy->isDetectEnemy; }, 2 * 60));
    // The knight leaps over the castle; the enemy follows him in with its blade out.
    f.knight().transform().SetPosition({1.5f, 30, 0});
    const float wall = f.castle().GetHealth();
    // x > 0 is past the middle of the wall box, so the drawn sword has had to cross the wall's
    // edge. The knight's x of 1.5 lies beyond that, which draws the enemy far enough in.
    ASSERT_TRUE(f.scene->RunUntil([&] { return enemy->transform().position().x > 0; }, 5 * 60));
    EXPECT_FALSE(enemy->isReachCastle);
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), wall);
    EXPECT_EQ(Count(f.log, "IceDust"), 0);
}

TEST(Sword2, BattersOnlyTheCastleWithDustInsideTheWall) {
    // Dust belongs 0.75 inward from whichever edge is struck: -1.25 on the left, 1.25 on the
    // right. Trying both sides catches an offset with a fixed sign.
    struct Case {
        float bladeX, dustX;
    } cases[] = {{-2.1f, -2.0f + 0.75f}, {2.1f, 2.0f - 0.75f}};
    for (const Case& c : cases) {
        eng::GameObject* blade = nullptr;
        Field f(1.5f, [&](eng::Scene& s) {
            blade = &AddBlade(s, nullptr);
            blade->AddComponent<RamController>().damage = 9;  // 13.5: deals 14
        });
        const float wall = f.castle().GetHealth();
        blade->transform().SetPosition({c.bladeX, 1, 0});
        f.Step();
        // The blade rests in the wall for the whole step, yet only one blow of 14 is due: staying
        // in contact does not strike again.
        EXPECT_FLOAT_EQ(f.castle().GetHealth(), wall - 14);
        const Spawned* dust = Last(f.log, "IceDust");
        ASSERT_NE(dust, nullptr);
        EXPECT_NEAR(dust->position.x, c.dustX, 1e-5f);
        EXPECT_NEAR(dust->position.y, 1.1f, 1e-5f);

        const float health = f.knight().health;
        // The same spot where a sword draws blood, so unchanged health means the knight was
        // ignored, not missed.
        blade->transform().SetPosition({4.55f, 0.7f, 0});
        f.Step();
        EXPECT_FLOAT_EQ(f.knight().health, health) << "the ram ignores the knight";
        EXPECT_EQ(Count(f.log, "KnightBlood"), 0);
    }
}

// ---------------------------------------------------------------- arrows and thrown objects

namespace {

// The factory captures its numbers by value, so it can run after this call has returned. With the
// default size of 1, later shots reuse the same object, which lets tests look for state left over
// from an earlier flight.
template <class Missile>
ObjectPooler::Pool MissilePool(std::string tag, float damage, float speed, float aliveTime, int size = 1) {
    return {std::move(tag),
            [=](eng::Scene& s) -> eng::GameObject& {
                eng::GameObject& o = s.CreateObject("Missile");
                o.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.6f, 0.1f}).SetTrigger(true);
                eng::GameObject& shadow = s.CreateObject("shadow", &o);
                auto& m = o.AddComponent<Missile>();
                m.shadow = &shadow;
                m.damage = damage;
                m.speed = speed;
                m.aliveTime = aliveTime;
                return o;
            },
            size};
}

// The sign of scaleX gives the direction: 1 flies right, -1 left. The spawner is reached through a
// static Instance, so a Field must be alive.
eng::GameObject* Shoot(std::string_view tag, eng::Vec3 at, float scaleX) {
    return SpawnerController::Instance->SpawnFromPool(tag, at, eng::Quat::Identity(), scaleX);
}

}  // namespace

TEST(Arrow, FromHeightZeroUpItFliesAsASiegeArrowSlantingDown) {
    // The boundary is y = 0 itself: 0 and 3 give a siege arrow, -0.01 a level one. The angle's
    // sign flips with the facing so that both directions slant down; at speed 6 that is about 5.77
    // across and 1.65 down per second.
    struct Case {
        float y, scaleX;
        bool siege;
        float angle, dx, dy;  // per second at speed 6
    } cases[] = {
        {0, 1, true, -16, 6 * std::cos(16 * kDeg), -6 * std::sin(16 * kDeg)},
        {0, -1, true, 16, -6 * std::cos(16 * kDeg), -6 * std::sin(16 * kDeg)},
        {3, 1, true, -16, 6 * std::cos(16 * kDeg), -6 * std::sin(16 * kDeg)},
        {-0.01f, 1, false, 0, 6, 0},
        {-0.01f, -1, false, 0, -6, 0},
    };
    for (const Case& c : cases) {
        Field f(1, nullptr, kKnightAt, {MissilePool<ArrowController>("Arrow", 10, 6, 3)});
        const eng::Vec3 start{-14, c.y, 0};  // out of every collider's way
        eng::GameObject* arrow = Shoot("Arrow", start, c.scaleX);
        ASSERT_NE(arrow, nullptr);
        auto& a = *arrow->GetComponent<ArrowController>();
        EXPECT_EQ(a.isSiegeArrow, c.siege) << c.y;
        EXPECT_EQ(a.isFacingRight, c.scaleX > 0);
        EXPECT_FLOAT_EQ(a.angle, c.angle);
        EXPECT_NEAR(arrow->transform().rotation().EulerZ(), c.angle, 1e-3f);
        EXPECT_EQ(arrow->FindChild("shadow")->activeSelf(), !c.siege);

        // Half a second is well inside the 3 s alive time, so the arrow is still flying when it is
        // measured.
        f.scene->RunSeconds(0.5f);
        const eng::Vec3 p = arrow->transform().position();
        EXPECT_NEAR(p.x - start.x, c.dx * 0.5f, 1e-3f) << c.y << " " << c.scaleX;
        EXPECT_NEAR(p.y - start.y, c.dy * 0.5f, 1e-3f) << c.y << " " << c.scaleX;
    }
}

TEST(Arrow, EveryFlightOfThePooledArrowDealsTheScaledTemplateDamageAndEndsAtTheWall) {
    Field f(1.5f, nullptr, kKnightAt, {MissilePool<ArrowController>("Arrow", 10, 6, 3)});
    float wall = f.castle().GetHealth();
    // The same arrow three times, from alternating sides: each flight starts facing right again.
    const struct { float x, scaleX, wallX; } flights[] = {{-4, 1, -2}, {4, -1, 2}, {-4, 1, -2}};
    for (const auto& flight : flights) {
        eng::GameObject* arrow = Shoot("Arrow", {flight.x, -0.2f, 0}, flight.scaleX);
        ASSERT_NE(arrow, nullptr);
        EXPECT_FLOAT_EQ(arrow->transform().localScale().x, flight.scaleX);
        // The tip starts 1.7 from the wall, about 0.28 s at speed 6, so it is the wall and not the
        // 3 s alive time that ends the flight. The height of -0.2 is below zero, which keeps the
        // arrow level.
        ASSERT_TRUE(f.scene->RunUntil([&] { return !arrow->activeSelf(); }, 60));
        // Each flight deals 10 * 1.5 = 15. Scaling the already scaled value again would make the
        // second flight deal more.
        wall -= 15;
        EXPECT_FLOAT_EQ(f.castle().GetHealth(), wall);
        EXPECT_EQ(arrow->transform().localScale().x, 1);
        const Spawned* dust = Last(f.log, "IceDust");
        ASSERT_NE(dust, nullptr);
        EXPECT_NEAR(dust->position.x, flight.wallX, 1e-5f);
        EXPECT_NEAR(dust->position.y, -0.1f, 1e-5f);
    }
    EXPECT_EQ(Count(f.log, "IceDust"), 3);
}

TEST(Arrow, AnArrowSpentOnTheWallDoesNotGoOnToTheKnightBehindIt) {
    // The knight's box begins at x -1.8, only 0.2 behind the wall's edge at -2, so an arrow that
    // stayed live after its first hit would soon reach him.
    Field f(1, nullptr, {-1.5f, -0.2f, 0}, {MissilePool<ArrowController>("Arrow", 10, 6, 3)});
    const float health = f.knight().health;
    Shoot("Arrow", {-5, -0.2f, 0}, 1);
    // Unstopped, the arrow would cover 9 units in this time and end up well past the knight.
    f.scene->RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), f.castle().GetStartHealth() - 10);
    EXPECT_FLOAT_EQ(f.knight().health, health);
    EXPECT_EQ(Count(f.log, "KnightBlood"), 0);
}

TEST(Arrow, PassesEnemiesAndHitsTheKnightAtHisNearestPoint) {
    Field f(1,
            [](eng::Scene& s) {
                eng::GameObject& e = s.CreateObject("Goblin");
                e.SetTag("Enemy");
                e.transform().SetPosition({7, 0, 0});
                e.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2}).SetTrigger(true);
            },
            kKnightAt, {MissilePool<ArrowController>("Arrow", 10, 6, 3)});
    const float health = f.knight().health;
    eng::GameObject* arrow = Shoot("Arrow", {9, -0.3f, 0}, -1);
    // The goblin's box spans x 6.5 to 7.5 across the arrow's path. An arrow spent there would also
    // go inactive, so the health check that follows is what proves it flew on.
    ASSERT_TRUE(f.scene->RunUntil([&] { return !arrow->activeSelf(); }, 2 * 60));
    EXPECT_FLOAT_EQ(health - f.knight().health, 10);
    const Spawned* blood = Last(f.log, "KnightBlood");
    ASSERT_NE(blood, nullptr);
    EXPECT_NEAR(blood->position.x, 5.3f, 1e-5f);  // his right edge, where the arrow came in
    EXPECT_NEAR(blood->position.y, -0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), f.castle().GetStartHealth());
}

TEST(Arrow, AFlightEndsAfterItsAliveTimeAndAnEarlierFlightsTimerCannotCutTheNextShort) {
    Field f(1, nullptr, kKnightAt, {MissilePool<ArrowController>("Arrow", 10, 6, 2)});
    // First flight: into the wall at once; its 2 s timer stays pending.
    const float t0 = eng::Time::time();
    eng::GameObject* arrow = Shoot("Arrow", {-2.5f, -0.2f, 0}, 1);
    ASSERT_TRUE(f.scene->RunUntil([&] { return !arrow->activeSelf(); }, 30));
    // Second flight into open field, 1 s after the first.
    f.scene->RunUntil([&] { return eng::Time::time() >= t0 + 1; });
    const float t1 = eng::Time::time();
    // The pool holds one arrow, so the same object must come back. It flies left from -20, away
    // from the colliders, and only a timer can end this flight.
    ASSERT_EQ(Shoot("Arrow", {-20, -0.2f, 0}, -1), arrow);
    // Past the first timer's due time of t0 + 2, but only about 1.2 s into the second flight.
    f.scene->RunUntil([&] { return eng::Time::time() >= t0 + 2.2f; });
    EXPECT_TRUE(arrow->activeSelf()) << "the first flight's timer was dropped with it";
    // Brackets the 2 s alive time: still active at 1.95 s, gone 0.1 s later.
    f.scene->RunUntil([&] { return eng::Time::time() >= t1 + 1.95f; });
    EXPECT_TRUE(arrow->activeSelf());
    f.scene->RunSeconds(0.1f);
    EXPECT_FALSE(arrow->activeSelf());
    // Running out of time must restore the scale too, as a hit does; this flight was shot with -1.
    EXPECT_EQ(arrow->transform().localScale().x, 1);
}

TEST(Projectile, PassesTheCastleHurtsOnlyTheKnightAndScalesEveryFlight) {
    // The knight's box starts at x 2.7, beyond the wall's right edge at 2, so the axe has to cross
    // the whole castle to reach him.
    Field f(1.5f, nullptr, {3, 0, 0}, {MissilePool<ProjectileController>("Axe", 10, 8, 3)});
    const float wall = f.castle().GetHealth();
    float health = f.knight().health;
    for (int flight = 0; flight < 2; ++flight) {
        eng::GameObject* axe = Shoot("Axe", {-4, -0.2f, 0}, 1);
        ASSERT_NE(axe, nullptr);
        ASSERT_TRUE(f.scene->RunUntil([&] { return !axe->activeSelf(); }, 2 * 60));
        health -= 15;
        EXPECT_FLOAT_EQ(f.knight().health, health);
        EXPECT_EQ(axe->transform().localScale().x, 1);
        const Spawned* blood = Last(f.log, "KnightBlood");
        ASSERT_NE(blood, nullptr);
        EXPECT_NEAR(blood->position.x, 2.7f, 1e-5f);
        EXPECT_NEAR(blood->position.y, -0.15f, 1e-5f);
    }
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), wall);
    EXPECT_EQ(Count(f.log, "IceDust"), 0);

    // Thrown the other way into open field, it flies left until its time is up.
    eng::GameObject* axe = Shoot("Axe", {-6, -0.2f, 0}, -1);
    f.scene->RunSeconds(1);
    // One second at speed 8 from -6 gives -14.
    EXPECT_NEAR(axe->transform().position().x, -14, 1e-2f);
    // Brings the flight to 3.1 s, just over its 3 s alive time.
    f.scene->RunSeconds(2.1f);
    EXPECT_FALSE(axe->activeSelf());
}
