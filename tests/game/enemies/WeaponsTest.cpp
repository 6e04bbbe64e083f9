// The foes' weapons as a level builds them: the blades of the melee foe, the rider and the
// rammer, and the pooled arrows and axes, against the real castle and the knight.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Time.h"
#include "game/enemies/ArrowController.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/ProjectileController.h"
#include "game/enemies/RamController.h"
#include "game/enemies/SwordController.h"
#include "game/enemies/WeaponHits.h"
#include "game/level/ObjectPooler.h"
#include "game/level/SpawnerController.h"
#include "tests/game/enemies/LevelBattle.h"

namespace {

using Kind = LevelData::EnemyKind;
using built_level::Foe;
using built_level::LevelBattle;
using built_level::Spawned;

constexpr float kDeg = 3.14159265f / 180;
constexpr float kKnightX = 5;
// Taking a blade here ends its contacts, so that the next placement counts as a new one. The
// pooled arrows that are drawn only to turn the queue are spawned here too.
constexpr eng::Vec3 kFarAway{-30, 8, 0};

// nearbyint follows the thread's current rounding mode, so the mode is set first; it stays set
// afterwards. Ties go to the even neighbour: 12.5 gives 12 and 13.5 gives 14, where std::round
// would give 13 and 14.
float HalvesToEven(float v) {
    std::fesetround(FE_TONEAREST);
    return std::nearbyint(v);
}

// A foe that stands where it was built.
LevelData::Enemy Standing(Kind kind, float x) {
    LevelData::Enemy e = Foe(kind, x);
    // The speed is cleared in the level data, before the level builds the foe from it, so nothing
    // has to be stopped once the scene runs.
    e.speed = 0;
    return e;
}

// The level with `wave`, the knight on the ground at `knightX`.
struct Field : LevelBattle {
    // `difficulty` is the factor by which the tests expect a weapon's built damage to be
    // multiplied. The default wave is a single foe standing far to the left, for tests that only
    // need missiles and the knight.
    Field(float difficulty, std::vector<LevelData::Enemy> wave = {Standing(Kind::melee, -35)},
          float knightX = kKnightX)
        : LevelBattle(std::move(wave), difficulty) {
        KnightOnTheGround(knightX);
        // One frame runs after the knight is placed, before a test body reads his bounds or
        // health.
        scene->Frame();
    }
    void Step() const { scene->RunFrames(3); }  // at least one physics step and its contacts
    eng::Bounds2D Wall() const { return CastleWall().bounds(); }
    // Read afresh on each call, so it follows the knight when a test moves him; a stored copy
    // would go stale.
    eng::Bounds2D His() const { return KnightBody().bounds(); }
};

// The foe's rig stops moving, so its blade stays where a test puts it.
void HoldStill(eng::GameObject& o) {
    // The animator may sit on any object of the rig, hence the walk through all the children. An
    // animator left on could move the hand, and the blade with it, between placing the blade and
    // the physics step.
    if (auto* a = o.GetComponent<eng::Animator>()) a->SetEnabled(false);
    for (eng::GameObject* child : o.children()) HoldStill(*child);
}

// The blade's box, switched on, with its centre at `centre`.
void PutBlade(eng::GameObject& blade, eng::Vec2 centre) {
    auto& box = *blade.GetComponent<eng::BoxCollider2D>();
    box.SetEnabled(true);
    const eng::Vec3 at = blade.transform().position();
    // The box's centre need not lie on the object's own position, so the offset between them is
    // taken off the target. With the object at x 2, its box centred at 3 and a wanted centre of
    // 10, the object goes to 10 - (3 - 2) = 9. Depth is kept.
    const eng::Vec2 c = box.bounds().center();
    blade.transform().SetPosition({centre.x - (c.x - at.x), centre.y - (c.y - at.y), at.z});
}

// The sign of `scaleX` picks the direction of flight: 1 flies right, -1 flies left. The object
// comes from the front of the tag's queue, so the same one returns once the queue has gone round.
eng::GameObject* Shoot(std::string_view tag, eng::Vec3 at, float scaleX) {
    return SpawnerController::Instance->SpawnFromPool(tag, at, eng::Quat::Identity(), scaleX);
}
// The damage a pooled missile's template gives, before any flight scales it.
template <class Missile>
float TemplateDamage(std::string_view tag) {
    // Looks at the front of the queue without taking it out. Call it before the first shot,
    // because a flight scales the damage held by the object it uses.
    const ObjectPooler::PoolQueue* pool = ObjectPooler::Instance->FindPool(tag);
    EXPECT_TRUE(pool && pool->front()) << tag;
    return pool->front()->GetComponent<Missile>()->damage;
}
template <class Missile>
Missile& Template(std::string_view tag) {
    // This is the live component of the object that the next Shoot hands out, not a copy, so a
    // field changed through it shows in that flight. Values needed after a shot must be copied out
    // beforehand.
    return *ObjectPooler::Instance->FindPool(tag)->front()->GetComponent<Missile>();
}

}  // namespace

// ---------------------------------------------------------------- swords

TEST(Sword, StrikesTheCastleOnlyForAMarchingMeleeEnemyAndTheKnightForAnyOwner) {
    struct Case {
        const char* what;
        Kind owner;
        bool hunting;
        bool hitsCastle;
    } cases[] = {
        {"melee enemy at the castle", Kind::melee, false, true},
        {"melee enemy hunting the knight", Kind::melee, true, false},
        {"rider's skeleton (no melee enemy above it)", Kind::rider, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each case, so castle health and dust counts start afresh. The foe stands
        // well away from the castle, and only its blade is carried to the wall.
        Field f(1.25f, {Standing(c.owner, kFarAway.x)});
        eng::GameObject& owner = f.Member(0);
        HoldStill(owner);
        // Set by hand in place of a real sighting. Only the melee case asks for it, as the rider's
        // case expects no MeleeController to be there.
        if (c.hunting) owner.GetComponent<MeleeController>()->isDetectEnemy = true;
        SwordController* sword = owner.GetComponentInChildren<SwordController>();
        ASSERT_NE(sword, nullptr);
        eng::GameObject& blade = sword->gameObject();
        // The product is rounded to a whole number, ties to even: a blade built with 10 would deal
        // 12.5, and so 12.
        const float blow = HalvesToEven(f.bladeAsBuilt[0] * 1.25f);
        EXPECT_FLOAT_EQ(sword->damage, blow);

        // Into the wall, out, and in again: every new contact is a blow.
        const float wall = f.castle().GetHealth();
        // Each pass centres the blade on the wall's left face, steps, takes it away and steps
        // again. Without the second step the contact would not end, and the next pass would be no
        // new blow; hence the expected loss of 2 * blow.
        for (int i = 0; i < 2; ++i) {
            PutBlade(blade, {f.Wall().min.x, f.Wall().center().y});
            f.Step();
            PutBlade(blade, kFarAway.xy());
            f.Step();
        }
        EXPECT_FLOAT_EQ(f.castle().GetHealth(), c.hitsCastle ? wall - 2 * blow : wall);
        EXPECT_EQ(f.Count("IceDust"), c.hitsCastle ? 2 : 0);
        if (c.hitsCastle) {
            // At the wall's point nearest the blade, lifted a little, at depth 0.
            PutBlade(blade, {f.Wall().min.x, f.Wall().center().y});
            // The blade is back at the spot of its last blow only for measuring. No frame runs
            // before it is taken away again, so this adds no third contact. The nearest point is
            // sought from the object's position, not from the box's centre.
            const eng::Vec2 struck = f.CastleWall().ClosestPoint(blade.transform().position());
            const Spawned* dust = f.Last("IceDust");
            EXPECT_NEAR(dust->position.x, struck.x, 1e-4f);
            EXPECT_NEAR(dust->position.y, struck.y + WeaponHits::kSwordDustLift, 1e-4f);
            EXPECT_EQ(dust->position.z, 0);
            PutBlade(blade, kFarAway.xy());
            f.Step();
        }

        // The knight, touched at his box's top-left corner (the blade's box is turned with the hand).
        const float health = f.knight().health;
        PutBlade(blade, {f.His().min.x, f.His().max.y});
        f.Step();
        // Expected in all three cases: neither the hunting flag nor the lack of a melee controller
        // spares the knight.
        EXPECT_FLOAT_EQ(health - f.knight().health, blow);
        const Spawned* blood = f.Last("KnightBlood");
        ASSERT_NE(blood, nullptr);
        const eng::Vec2 touched = f.KnightBody().ClosestPoint(blade.transform().position());
        EXPECT_NEAR(blood->position.x, touched.x, 1e-4f);
        EXPECT_NEAR(blood->position.y, touched.y + WeaponHits::kBloodLift, 1e-4f);
        EXPECT_EQ(blood->position.z, 0);
    }
}

// The parameter is the side the enemy comes from, -1 for left and 1 for right. The test multiplies
// its x positions by it, so both runs mirror each other.
class SwordOut : public testing::TestWithParam<float> {};

TEST_P(SwordOut, AnEnemyThatTurnedOnTheKnightWalksIntoTheCastleSwordOutWithoutHarmingIt) {
    const float side = GetParam();
    // The knight stands between the enemy and the castle: from the left, the enemy starts at -12
    // and the knight at -8. Foe rather than Standing is used because this enemy has to walk.
    Field f(1, {Foe(Kind::melee, side * 12)}, side * 8);
    MeleeController& enemy = f.Get<MeleeController>();
    ASSERT_TRUE(f.scene->RunUntil([&] { return enemy.isDetectEnemy; }, 5 * 60));
    // The knight leaps over the castle; the enemy follows him in with its blade out.
    f.PlaceTheKnight({-side * 1.5f, 30, 0});
    auto& blade = *enemy.gameObject()
                       .GetComponentInChildren<SwordController>()
                       ->gameObject()
                       .GetComponent<eng::BoxCollider2D>();
    const float wall = f.castle().GetHealth();
    ASSERT_TRUE(f.scene->RunUntil(
        [&] {
            // Switched on again at every check, so that the blade's box is live on the way through
            // the wall whatever the animation does with it. Otherwise an unharmed castle could
            // just mean a disabled box.
            blade.SetEnabled(true);
            // True once the enemy has crossed x = 0 to the far side. From the left, side is -1, so
            // -x < 0 holds as soon as x is positive.
            return side * enemy.transform().position().x < 0;
        },
        10 * 60));
    f.scene->RunSeconds(2);  // and swings at him in there
    EXPECT_FALSE(enemy.isReachCastle);
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), wall);
    EXPECT_EQ(f.Count("IceDust"), 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, SwordOut, testing::Values(-1.0f, 1.0f),
                         [](const testing::TestParamInfo<float>& i) {
                             return std::string(i.param < 0 ? "FromTheLeft" : "FromTheRight");
                         });

TEST(Ram, BattersOnlyTheCastleWithDustInsideTheWall) {
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side < 0 ? "from the left" : "from the right");
        Field f(1.5f, {Standing(Kind::rammer, side * 30)});
        HoldStill(f.Member(0));
        RamController* ram = f.Member(0).GetComponentInChildren<RamController>();
        ASSERT_NE(ram, nullptr);
        eng::GameObject& blade = ram->gameObject();
        const float blow = HalvesToEven(f.bladeAsBuilt[0] * 1.5f);
        EXPECT_FLOAT_EQ(ram->damage, blow);
        const float wall = f.castle().GetHealth();
        // The face towards the ram's own side: the left one for -1, the right one for 1.
        const float edge = side < 0 ? f.Wall().min.x : f.Wall().max.x;
        PutBlade(blade, {edge, f.Wall().center().y});
        f.Step();
        EXPECT_FLOAT_EQ(f.castle().GetHealth(), wall - blow);
        const Spawned* dust = f.Last("IceDust");
        ASSERT_NE(dust, nullptr);
        const eng::Vec2 struck = f.CastleWall().ClosestPoint(blade.transform().position());
        // Subtracting side * kDustShift moves the dust towards the inside from either face: to the
        // right of the left face, to the left of the right face.
        EXPECT_NEAR(dust->position.x, struck.x - side * RamController::kDustShift, 1e-4f);
        EXPECT_NEAR(dust->position.y, struck.y + RamController::kDustLift, 1e-4f);

        // The blade leaves the wall and a step passes before it goes to the knight, so the two
        // contacts are kept apart.
        PutBlade(blade, kFarAway.xy());
        f.Step();
        const float health = f.knight().health;
        PutBlade(blade, {f.His().min.x, f.His().max.y});
        f.Step();
        EXPECT_FLOAT_EQ(f.knight().health, health) << "the ram ignores the knight";
        EXPECT_EQ(f.Count("KnightBlood"), 0);
    }
}

// ---------------------------------------------------------------- arrows and thrown objects

TEST(Arrow, FromHeightZeroUpItFliesAsASiegeArrowSlantingDown) {
    struct Case {
        // Height 0 itself already counts as a siege shot; -0.01 is the nearest case below it and
        // flies level. The angle's sign flips with the facing, because turning a leftward arrow by
        // +16 degrees tips it down just as -16 does a rightward one. Either way the direction is
        // about 0.961 sideways and 0.276 down.
        float y, scaleX;
        bool siege;
        float angle, dx, dy;  // per second, in units of its speed
    } cases[] = {
        {0, 1, true, -16, std::cos(16 * kDeg), -std::sin(16 * kDeg)},
        {0, -1, true, 16, -std::cos(16 * kDeg), -std::sin(16 * kDeg)},
        {3, 1, true, -16, std::cos(16 * kDeg), -std::sin(16 * kDeg)},
        {-0.01f, 1, false, 0, 1, 0},
        {-0.01f, -1, false, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + " " + std::to_string(c.scaleX));
        Field f(1);
        // The level's arrows have no shadow; one is given here so that its hiding is seen.
        ArrowController& next = Template<ArrowController>("Arrow");
        next.shadow = &f.scene->scene().CreateObject("shadow", &next.gameObject());
        const eng::Vec3 start{-14, c.y, 0};  // out of every collider's way
        eng::GameObject* arrow = Shoot("Arrow", start, c.scaleX);
        ASSERT_EQ(arrow, &next.gameObject());
        auto& a = *arrow->GetComponent<ArrowController>();
        EXPECT_EQ(a.isSiegeArrow, c.siege);
        EXPECT_EQ(a.isFacingRight, c.scaleX > 0);
        EXPECT_FLOAT_EQ(a.angle, c.angle);
        // The angle is expected signed, so a rightward siege arrow must read -16 and not 344.
        EXPECT_NEAR(arrow->transform().rotation().EulerZ(), c.angle, 1e-3f);
        EXPECT_EQ(a.shadow->activeSelf(), !c.siege);

        f.scene->RunSeconds(0.5f);
        const eng::Vec3 p = arrow->transform().position();
        // The flight is a straight line at constant speed. With a speed of 10, half a second of
        // siege flight covers about 4.81 sideways and 1.38 down.
        EXPECT_NEAR(p.x - start.x, c.dx * a.speed * 0.5f, 1e-3f);
        EXPECT_NEAR(p.y - start.y, c.dy * a.speed * 0.5f, 1e-3f);
    }
}

TEST(Arrow, EveryFlightOfThePooledArrowDealsTheScaledTemplateDamageAndEndsAtTheWall) {
    Field f(1.5f);
    const float blow = HalvesToEven(TemplateDamage<ArrowController>("Arrow") * 1.5f);
    const float speed = Template<ArrowController>("Arrow").speed;
    const float size = Template<ArrowController>("Arrow").transform().localScale().x;
    const float y = f.Wall().center().y;
    // The shots start at this height, and only below 0 does an arrow fly level. A slanting one
    // would strike lower than y, and the dust check would no longer hold.
    ASSERT_LT(y, 0) << "a level flight";
    float wall = f.castle().GetHealth();
    // The same arrow three times, from alternating sides: each flight starts facing right again.
    const struct {
        float x, scaleX, wallX;
    } flights[] = {{f.Wall().min.x - 2, 1, f.Wall().min.x},
                   {f.Wall().max.x + 2, -1, f.Wall().max.x},
                   {f.Wall().min.x - 2, 1, f.Wall().min.x}};
    eng::GameObject* first = nullptr;
    for (const auto& flight : flights) {
        eng::GameObject* arrow = Shoot("Arrow", {flight.x, y, 0}, flight.scaleX);
        ASSERT_NE(arrow, nullptr);
        if (!first) first = arrow;
        // The loop at the end of each pass turns the queue until this arrow is in front again. The
        // reuse is the point: state left over from one flight would show in the next.
        EXPECT_EQ(arrow, first) << "a pool of one arrow in turn";
        EXPECT_FLOAT_EQ(arrow->transform().localScale().x, flight.scaleX * size);
        ASSERT_TRUE(f.scene->RunUntil([&] { return !arrow->activeSelf(); }, 60));
        // Each flight must cost the same. If the scaling piled up on the reused arrow, a template
        // damage of 10 would deal 15 first and more than 15 the next time.
        wall -= blow;
        EXPECT_FLOAT_EQ(f.castle().GetHealth(), wall);
        EXPECT_FLOAT_EQ(arrow->transform().localScale().x, size)
            << "back to the template's size, facing right";
        const Spawned* dust = f.Last("IceDust");
        ASSERT_NE(dust, nullptr);
        // At the face it came in by, or as far in as one frame's flight took its tip.
        EXPECT_NEAR(dust->position.x, flight.wallX, speed / 60 + 1e-4f);
        // Multiplying by scaleX measures along the flight, so one check serves both directions:
        // the dust may lie past the face but not short of it. Flying left, a dust x below the
        // right face gives a positive product.
        EXPECT_GE(flight.scaleX * (dust->position.x - flight.wallX), -1e-4f);
        EXPECT_NEAR(dust->position.y, y + WeaponHits::kArrowDustLift, 1e-4f);
        // The pool's next arrow is this one again.
        while (ObjectPooler::Instance->FindPool("Arrow")->front() != first)
            Shoot("Arrow", kFarAway, 1)->SetActive(false);
    }
    EXPECT_EQ(f.Count("IceDust"), 3);
}

TEST(Arrow, AnArrowSpentOnTheWallDoesNotGoOnToTheKnightBehindIt) {
    Field f(1);
    f.KnightOnTheGround(f.Wall().min.x + 0.6f);  // inside the walls
    f.scene->Frame();
    const float y = f.His().center().y;
    // At the knight's height the arrow has to meet the wall first; above the wall's top it would
    // pass over to him.
    ASSERT_LT(y, f.Wall().max.y);
    const float health = f.knight().health;
    const float blow = TemplateDamage<ArrowController>("Arrow");
    Shoot("Arrow", {f.Wall().min.x - 3, y, 0}, 1);
    // A fixed time instead of waiting for the arrow to vanish, so that an arrow which did go on
    // would have time to reach the knight.
    f.scene->RunSeconds(1.5f);
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), f.castle().GetStartHealth() - blow);
    EXPECT_FLOAT_EQ(f.knight().health, health);
    EXPECT_EQ(f.Count("KnightBlood"), 0);
}

TEST(Arrow, PassesEnemiesAndHitsTheKnightAtHisNearestPoint) {
    // The foe stands at x 7, between the arrow's start at 9 and the knight at 5, so the arrow has
    // to pass it to reach him.
    Field f(1, {Standing(Kind::melee, kKnightX + 2)});
    const float health = f.knight().health;
    const float blow = TemplateDamage<ArrowController>("Arrow");
    const float speed = Template<ArrowController>("Arrow").speed;
    const float y = f.His().center().y;
    eng::GameObject* arrow = Shoot("Arrow", {kKnightX + 4, y, 0}, -1);
    ASSERT_TRUE(f.scene->RunUntil([&] { return !arrow->activeSelf(); }, 2 * 60));
    EXPECT_FLOAT_EQ(health - f.knight().health, blow);
    const Spawned* blood = f.Last("KnightBlood");
    ASSERT_NE(blood, nullptr);
    // His right edge, where the arrow came in.
    EXPECT_LE(blood->position.x, f.His().max.x + 1e-4f);
    // Contact is noticed only after a move, so the point may lie up to one frame's flight inside
    // his edge: at a speed of 12 that is 0.2.
    EXPECT_GT(blood->position.x, f.His().max.x - speed / 60 - 1e-4f);
    EXPECT_NEAR(blood->position.y, y + WeaponHits::kBloodLift, 1e-4f);
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), f.castle().GetStartHealth());
}

TEST(Arrow, AFlightEndsAfterItsAliveTimeAndAnEarlierFlightsTimerCannotCutTheNextShort) {
    Field f(1);
    const float alive = Template<ArrowController>("Arrow").aliveTime;
    const float size = Template<ArrowController>("Arrow").transform().localScale().x;
    // The second flight starts 1 s after the first, and the first timer must still be pending
    // then. With an alive time of 1.3, the old timer would fall due at 1.3 s, the check comes at
    // 1.5 s, and the second flight ends at 2.3 s.
    ASSERT_GT(alive, 1.3f);
    // First flight: into the wall at once; its timer stays pending.
    const float t0 = eng::Time::time();
    eng::GameObject* arrow = Shoot("Arrow", {f.Wall().min.x - 0.5f, f.Wall().center().y, 0}, 1);
    ASSERT_TRUE(f.scene->RunUntil([&] { return !arrow->activeSelf(); }, 30));
    // Second flight into open field, 1 s after the first, by the same arrow.
    f.scene->RunUntil([&] { return eng::Time::time() >= t0 + 1; });
    // No frame runs while the other arrows are drawn and switched off, so the clock does not move
    // on before t1 is read.
    while (ObjectPooler::Instance->FindPool("Arrow")->front() != arrow)
        Shoot("Arrow", kFarAway, 1)->SetActive(false);
    const float t1 = eng::Time::time();
    ASSERT_EQ(Shoot("Arrow", {-20, f.Wall().center().y, 0}, -1), arrow);
    f.scene->RunUntil([&] { return eng::Time::time() >= t0 + alive + 0.2f; });
    EXPECT_TRUE(arrow->activeSelf()) << "the first flight's timer was dropped with it";
    // Stops 0.05 s short of the second flight's own end; the 0.1 s run below then carries it 0.05
    // s past.
    f.scene->RunUntil([&] { return eng::Time::time() >= t1 + alive - 0.05f; });
    EXPECT_TRUE(arrow->activeSelf());
    f.scene->RunSeconds(0.1f);
    EXPECT_FALSE(arrow->activeSelf());
    EXPECT_FLOAT_EQ(arrow->transform().localScale().x, size);
}

TEST(Projectile, PassesTheCastleHurtsOnlyTheKnightAndScalesEveryFlight) {
    Field f(1.5f, {Standing(Kind::melee, -35)}, 3);
    const float blow = HalvesToEven(TemplateDamage<ProjectileController>("Axe") * 1.5f);
    const ProjectileController& axes = Template<ProjectileController>("Axe");
    // Copied before any axe flies, since `axes` refers to a live pooled object whose values a
    // flight may change.
    const float speed = axes.speed, alive = axes.aliveTime, size = axes.transform().localScale().x;
    const float wall = f.castle().GetHealth();
    float health = f.knight().health;
    const float y = f.His().center().y;
    for (int flight = 0; flight < 2; ++flight) {
        eng::GameObject* axe = Shoot("Axe", {f.Wall().min.x - 2, y, 0}, 1);
        ASSERT_NE(axe, nullptr);
        ASSERT_TRUE(f.scene->RunUntil([&] { return !axe->activeSelf(); }, 2 * 60));
        // Both flights must cost the knight the same, scaled from the template's damage and not
        // from the previous flight's.
        health -= blow;
        EXPECT_FLOAT_EQ(f.knight().health, health);
        EXPECT_FLOAT_EQ(axe->transform().localScale().x, size) << "back to the template's size, facing right";
        const Spawned* blood = f.Last("KnightBlood");
        ASSERT_NE(blood, nullptr);
        EXPECT_GE(blood->position.x, f.His().min.x - 1e-4f);
        EXPECT_LT(blood->position.x, f.His().min.x + speed / 60 + 1e-4f);
        EXPECT_NEAR(blood->position.y, y + WeaponHits::kBloodLift, 1e-4f);
        f.scene->RunSeconds(0.2f);  // past his hit window
    }
    EXPECT_FLOAT_EQ(f.castle().GetHealth(), wall);
    EXPECT_EQ(f.Count("IceDust"), 0);

    // Thrown the other way into open field, it flies left until its time is up.
    eng::GameObject* axe = Shoot("Axe", {-6, y, 0}, -1);
    f.scene->RunSeconds(1);
    EXPECT_NEAR(axe->transform().position().x, -6 - speed, 1e-2f);
    // One second has already passed, so this brings the total to the alive time plus 0.1 s.
    f.scene->RunSeconds(alive - 1 + 0.1f);
    EXPECT_FALSE(axe->activeSelf());
}
