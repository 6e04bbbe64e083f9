// The melee foe as a level builds it (its rig, content animator, blade and the real castle),
// from both sides where the side matters.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/SwordController.h"
#include "game/enemies/WeaponHits.h"
#include "game/scenes/ScenePieces.h"
#include "game/scenes/SceneValues.h"
#include "tests/game/enemies/LevelBattle.h"

namespace {

using Kind = LevelData::EnemyKind;
using built_level::Foe;
using built_level::Spawned;
namespace V = SceneValues;

// Far away and standing: a second member keeps the wave from being beaten by the first alone.
LevelData::Enemy FarMember() {
    LevelData::Enemy far = Foe(Kind::melee, -35);
    far.speed = 0;
    return far;
}

// The melee foe `setup` and the far member, in one wave of a level the game builds.
struct Battle : built_level::LevelBattle {
    // The pointers are taken after the base has built the level, in the order of the list it was
    // given: index 0 is the foe under test, index 1 the far one. By the time a test body starts,
    // 0.2 s of the level have passed, so a walking foe has already left its start x.
    explicit Battle(LevelData::Enemy setup, float difficulty = 1, std::uint64_t seed = 1)
        : LevelBattle({setup, FarMember()}, difficulty, seed),
          enemy(&Get<MeleeController>(0)),
          other(&Get<MeleeController>(1)) {
        // Blows in the first 0.125 s of a level fall inside the window of a hit at time 0.
        scene->RunSeconds(0.2f);
    }
    // These helpers go through the enemy and look the component up on each call. They dereference
    // the result at once, so they suit a foe that carries the animator, the blade and the box.
    eng::GameObject& go() const { return enemy->gameObject(); }
    eng::Vec3 pos() const { return enemy->transform().position(); }
    eng::Animator& anim() const { return *go().GetComponent<eng::Animator>(); }
    SwordController& sword() const { return *go().GetComponentInChildren<SwordController>(); }
    const eng::Collider2D& body() const { return *go().GetComponent<eng::BoxCollider2D>(); }
    // How long the content's swing lasts.
    float AttackLength() const {
        // The length comes from the controller's state named Attack, so timings in the tests
        // follow the content when a swing is made longer or shorter. That state has to exist,
        // since its index is used directly.
        const auto& states = anim().controller()->states();
        return states[static_cast<std::size_t>(anim().controller()->FindState("Attack"))].length;
    }

    MeleeController* enemy;
    MeleeController* other;
};

LevelData::Enemy Melee(float x) { return Foe(Kind::melee, x); }

// nearbyint rounds by the current floating-point mode, so the mode is set first. To-nearest sends
// ties to the even neighbour: 12.5 gives 12 and 13.5 gives 14, where std::round would give 13 and
// 14.
float HalvesToEven(float v) {
    std::fesetround(FE_TONEAREST);
    return std::nearbyint(v);
}

}  // namespace

// ---------------------------------------------------------------- start-up

TEST(EnemyStart, HealthAndExperienceScaleByDifficultyRoundingHalvesToEven) {
    // The first two rows tell the rounding rules apart, since rounding halves up would make 12.5
    // into 13 and 16.5 into 17. The cap on experience shows only where the product passes 40
    // clearly, as with 30 x 1.5 = 45; 40.5 would round to 40 without it.
    struct Case {
        float health, exp, difficulty, wantHealth, wantExp;
    } cases[] = {
        {10, 10, 1.25f, 12, 12},  // 12.5 -> 12 both
        {11, 7, 1.5f, 16, 10},    // 16.5 -> 16, 10.5 -> 10
        {10, 30, 1.35f, 14, 40},  // 13.5 -> 14; 40.5 -> 40 (cap)
        {10, 50, 0.8f, 8, 40},    // 40 -> 40: any difficulty from 0.8 caps 50
        {10, 30, 1.5f, 15, 40},   // 45 -> capped
        {30, 20, 1.0f, 30, 20},
    };
    for (const Case& c : cases) {
        LevelData::Enemy setup = Melee(-15);
        setup.health = c.health;
        setup.exp = c.exp;
        // Scaling happens as the level starts, so each row needs a level of its own.
        Battle b(setup, c.difficulty);
        EXPECT_EQ(b.enemy->health, c.wantHealth) << c.health << " x " << c.difficulty;
        // The starting health has to hold the scaled figure too; the health bar is checked
        // elsewhere as a share of it, 7 of 10 giving 0.7.
        EXPECT_EQ(b.enemy->startHealth, c.wantHealth);
        EXPECT_EQ(b.enemy->exp, c.wantExp) << c.exp << " x " << c.difficulty;
    }
}

// The way it must go and the way it faces are two separate facts. At -5 it is bound right and
// mirrored by a negative x scale; at 5 it is bound left and unmirrored. At exactly 0 it counts as
// bound right, yet keeps the positive scale and so faces left.
TEST(EnemyStart, FacesTheCentreAndKnowsItsWay) {
    struct Case {
        float x;
        bool desRight;
        float scaleX;  // art faces left at a positive scale
    } cases[] = {{-5, true, -V::kEnemyScale}, {5, false, V::kEnemyScale}, {0, true, V::kEnemyScale}};
    for (const Case& c : cases) {
        LevelData::Enemy setup = Melee(c.x);
        setup.speed = 0;
        Battle b(setup);
        EXPECT_EQ(b.enemy->isDesRight, c.desRight) << c.x;
        EXPECT_FLOAT_EQ(b.go().transform().localScale().x, c.scaleX) << c.x;
        EXPECT_FLOAT_EQ(b.go().transform().localScale().y, V::kEnemyScale);
        EXPECT_EQ(b.enemy->CheckFacingRight(), c.scaleX < 0) << c.x;
        if (c.x != 0) {  // at 0 it stands in the castle
            EXPECT_TRUE(b.anim().GetBool("isRunning"));
        }
    }
}

TEST(EnemyStart, SpeedSpreadsByATenthOfAStepEitherWayAndStartSpeedKeepsTheSceneValue) {
    std::set<int> seen;  // in hundredths
    // One level per seed gives one draw of the speed per seed. The seeds are fixed, so the outcome
    // repeats from run to run.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        LevelData::Enemy setup = Melee(-15);
        setup.speed = 2;
        Battle b(setup, 1, seed);
        // The value from the setup survives beside the adjusted speed; a slow-down that ends goes
        // back to this one.
        EXPECT_FLOAT_EQ(b.enemy->startSpeed, 2.0f);
        // Rounding to whole hundredths lets float speeds be compared and stored exactly: 2.2f x
        // 100 may miss 220 by a hair, but lround lands on it. With a setup speed of 2 the possible
        // values are 180, 200 and 220.
        const int hundredths = static_cast<int>(std::lround(b.enemy->speed * 100));
        EXPECT_TRUE(hundredths == 180 || hundredths == 200 || hundredths == 220) << b.enemy->speed;
        seen.insert(hundredths);
    }
    EXPECT_EQ(seen.size(), 3u) << "each of the three speeds should turn up in 40 enemies";
}

// ---------------------------------------------------------------- marching and the castle

TEST(EnemyMarch, EnemiesFromBothSidesWalkTowardTheCastle) {
    for (float startX : {-12.0f, 12.0f}) {
        Battle b(Melee(startX));
        // Taken after the 0.2 s that the constructor runs, so the distance is measured from a foe
        // already on the move.
        const eng::Vec3 p0 = b.pos();
        b.scene->RunSeconds(1);
        const float dir = startX < 0 ? 1.0f : -1.0f;
        // The distance rests on the adjusted speed, not on the setup's. Those two can differ by a
        // tenth, far more than the tolerance allows.
        EXPECT_NEAR(b.pos().x, p0.x + dir * b.enemy->speed * 1.0f, 2e-3f) << startX;
        EXPECT_FLOAT_EQ(b.pos().y, p0.y);
    }
}

// The parameter is the side the foe comes from, -1 for the left and 1 for the right. It multiplies
// the start x and picks which edges of the boxes are compared.
class EnemyAtTheWall : public testing::TestWithParam<float> {};

TEST_P(EnemyAtTheWall, ReachesTheCastleStopsAndStrikesItEveryPause) {
    const float side = GetParam();
    Battle b(Melee(side * 6), 1.25f);
    auto& castle = b.castle();
    const float full = castle.GetHealth();
    ASSERT_GT(full, 0);
    // The blade's damage as the kind gives it, scaled by the level's 1.25 with halves to even.
    const float blow = b.sword().damage;
    EXPECT_GT(blow, 0);
    // The difficulty of 1.25 makes the scaling visible: a blade built with 10 would strike for 12,
    // because 12.5 goes to the even side.
    EXPECT_EQ(blow, HalvesToEven(b.bladeAsBuilt[0] * 1.25f));

    // Where the blade is as each dust is handed out; the swing moves it on within the frame.
    std::vector<eng::Vec3> bladeAtDust;
    auto logged = ObjectPooler::Instance->onHandOut;
    // The earlier hook is kept and called first, so its own work goes on for every object handed
    // out. This one only adds the blade's place at the moment of the dust, which can't be read
    // once the frame is over.
    ObjectPooler::Instance->onHandOut = [&](std::string_view tag, eng::GameObject& o, float scaleX) {
        logged(tag, o, scaleX);
        if (tag == "IceDust") bladeAtDust.push_back(b.sword().transform().position());
    };

    // The limit is a number of frames at 60 a second, so 10 * 60 allows ten seconds. The return
    // value tells whether the condition came true in that time, hence the assertion around it.
    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isReachCastle; }, 10 * 60));
    EXPECT_FALSE(b.anim().GetBool("isRunning"));
    EXPECT_TRUE(b.anim().GetBool("canAttack"));
    const float stopX = b.pos().x;
    // Its body's front edge has just met the wall.
    const eng::Bounds2D wall = b.CastleWall().bounds(), body = b.body().bounds();
    // From the left its right edge runs into the wall's left edge; from the right the pair is
    // mirrored. Either way a positive figure means the boxes have met.
    const float overlap = side < 0 ? body.max.x - wall.min.x : wall.max.x - body.min.x;
    EXPECT_GE(overlap, 0);
    // It can sink in by no more than one frame's walk, since contact is noticed in the frame that
    // brings it about. At a speed of 2 that is 2 / 60, about 0.033.
    EXPECT_LE(overlap, b.enemy->speed / 60 + 1e-4f);

    ASSERT_TRUE(b.scene->RunUntil([&] { return castle.GetHealth() < full; }, 3 * 60));
    EXPECT_TRUE(b.enemy->isAttacking);
    // Exactly one blow is gone, so a swing that hit on several frames while the blade stays in the
    // wall would fail here.
    EXPECT_FLOAT_EQ(castle.GetHealth(), full - blow);
    // The dust shows where the blade met the wall: the wall's point nearest the blade, lifted.
    const Spawned* dust = b.Last("IceDust");
    ASSERT_NE(dust, nullptr);
    // One blow hands out one dust. The check also guards the index below.
    ASSERT_EQ(bladeAtDust.size(), 1u);
    const eng::Vec2 struck = b.CastleWall().ClosestPoint(bladeAtDust[0]);
    EXPECT_NEAR(dust->position.x, struck.x, 1e-4f);
    EXPECT_NEAR(dust->position.y, struck.y + WeaponHits::kSwordDustLift, 1e-4f);
    EXPECT_EQ(dust->position.z, 0);

    // The next blow comes after the swing ends and the pause has passed; the enemy stays put.
    const float firstBlow = eng::Time::time();
    // A full cycle is the swing followed by the pause, not the pause alone.
    const float cycle = b.AttackLength() + b.enemy->waitAttackDuration;
    ASSERT_TRUE(b.scene->RunUntil([&] { return castle.GetHealth() < full - blow; }, 5 * 60));
    EXPECT_FLOAT_EQ(castle.GetHealth(), full - 2 * blow);
    // The tolerance of 0.1 s is six frames. It covers the frame steps at both ends of the
    // interval.
    EXPECT_NEAR(eng::Time::time() - firstBlow, cycle, 0.1f);
    EXPECT_FLOAT_EQ(b.pos().x, stopX);
    EXPECT_EQ(b.Count("IceDust"), 2);
}

INSTANTIATE_TEST_SUITE_P(BothSides, EnemyAtTheWall, testing::Values(-1.0f, 1.0f),
                         [](const testing::TestParamInfo<float>& i) {
                             // Test names may hold only letters, digits and underscores, so the
                             // sign is spelled out as a side.
                             return std::string(i.param < 0 ? "FromTheLeft" : "FromTheRight");
                         });

TEST(EnemyMarch, AHitAtTheCastleTurnsItOnTheKnightEvenInsideTheHitWindow) {
    LevelData::Enemy setup = Melee(-4);
    setup.health = 50;
    Battle b(setup);
    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isReachCastle; }, 3 * 60));

    // The foe is at the wall with its window open, so this blow costs health, 50 down to 45, and
    // also changes its target. The second half of the test splits those two effects.
    b.enemy->takeDamage(5);
    b.scene->RunFrames(2);
    const float afterFirst = b.enemy->health;
    EXPECT_FLOAT_EQ(afterFirst, 45);
    EXPECT_TRUE(b.enemy->isDetectEnemy);
    EXPECT_FALSE(b.enemy->isReachCastle);

    // Once it hunts the knight its blade no longer harms the walls it stands in.
    const float castleHealth = b.castle().GetHealth();
    // The state lives twice, in the controller's fields and in the animator's parameters. Both
    // have to be set alike to force a swing right after the hurt; setting one alone would leave
    // the two at odds.
    b.enemy->isHurt = false;
    b.enemy->isAttacking = true;
    b.anim().SetBool("isHurt", false);
    b.anim().SetBool("isAttacking", true);
    // One whole swing passes, so the blade has gone through every point of its path before the
    // castle's health is compared.
    b.scene->RunSeconds(b.AttackLength());
    EXPECT_FLOAT_EQ(b.castle().GetHealth(), castleHealth);

    // Second case: the blow at the castle falls inside the window.
    Battle c(setup);
    ASSERT_TRUE(c.scene->RunUntil([&] { return c.enemy->isReachCastle; }, 3 * 60));
    // Setting the last hit to the present puts the next blow zero seconds after it, well inside
    // the 0.125 s window. The damage is refused and health stays at 50, but the foe still turns on
    // the knight.
    c.enemy->lastCollideTime = eng::Time::time();
    c.enemy->takeDamage(5);
    EXPECT_FLOAT_EQ(c.enemy->health, 50);
    EXPECT_TRUE(c.enemy->isDetectEnemy);
    EXPECT_FALSE(c.enemy->isReachCastle);
}

// ---------------------------------------------------------------- the knight

class EnemyHunt : public testing::TestWithParam<float> {};

// The body notices him when it touches him; he then steps out of reach and it follows him in.
TEST_P(EnemyHunt, NoticesTheKnightAheadRunsWithinReachAndStrikesHim) {
    const float side = GetParam();  // where the foe comes from
    Battle b(Melee(side * 12));
    // He stands between the foe at 12 and the castle, four units ahead of it, so its march carries
    // it into him.
    b.KnightOnTheGround(side * 8);

    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isDetectEnemy; }, 5 * 60));
    const eng::Bounds2D body = b.body().bounds(), his = b.KnightBody().bounds();
    // Measured like the meeting with the wall: the foe's leading edge against his near edge, with
    // at most one frame's walk of overlap.
    const float overlap = side < 0 ? body.max.x - his.min.x : his.max.x - body.min.x;
    EXPECT_GE(overlap, 0);
    EXPECT_LE(overlap, b.enemy->speed / 60 + 1e-4f);

    // Away ahead of it, out of its reach: it runs after him and swings once within reach.
    b.scene->RunUntil([&] { return !b.enemy->isAttacking; }, 2 * 60);
    // Subtracting the side moves him toward the castle, ahead of the foe on either side. Two units
    // beyond its reach force it to run before it can swing.
    b.KnightOnTheGround(b.pos().x - side * (b.enemy->attackDistance + 2));
    // One frame lets the foe see the new distance before its state is read.
    b.scene->Frame();
    ASSERT_FALSE(b.enemy->isAttacking);
    EXPECT_TRUE(b.anim().GetBool("isRunning"));
    const float knightX = b.knight().transform().position().x;
    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isAttacking; }, 3 * 60));
    const float gap = std::fabs(knightX - b.pos().x);
    EXPECT_LE(gap, b.enemy->attackDistance);
    // The lower bound shows that it swings as soon as he comes within reach. It may be at most two
    // frames' walk closer than the attack distance.
    EXPECT_GT(gap, b.enemy->attackDistance - 2 * b.enemy->speed / 60);
    EXPECT_TRUE(b.anim().GetBool("canAttack"));
    EXPECT_FALSE(b.anim().GetBool("isRunning"));
    EXPECT_EQ(b.enemy->CheckFacingRight(), side < 0);

    const float before = b.knight().health;
    // He may have bled already when the foe first touched him, so the wait below is for one splash
    // more than this count, not for the first.
    const int blood = b.Count("KnightBlood");
    ASSERT_TRUE(b.scene->RunUntil([&] { return b.Count("KnightBlood") > blood; }, 60));
    // The loss equals one blow of the blade, which rules out two hits from a single swing.
    EXPECT_FLOAT_EQ(before - b.knight().health, b.sword().damage);
    const float x = b.pos().x;
    b.scene->RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(b.pos().x, x) << "stands while the knight is within reach";
}

// Once it has noticed him, he steps behind it, out of reach: it turns and chases him.
TEST_P(EnemyHunt, TurnsBackForAKnightBehindIt) {
    const float side = GetParam();
    Battle b(Melee(side * 12));
    b.KnightOnTheGround(side * 8);
    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isDetectEnemy; }, 5 * 60));
    // A foe that is swinging or hurt is not free to walk, so both have to be over before he steps
    // behind it.
    b.scene->RunUntil([&] { return !b.enemy->isAttacking && !b.enemy->isHurt; }, 2 * 60);
    // Adding the side, where the test above subtracts it, puts him farther from the castle than
    // the foe. It has to turn its back on the walls to reach him.
    b.KnightOnTheGround(b.pos().x + side * (b.enemy->attackDistance + 1.5f));

    const float x = b.pos().x;
    b.scene->RunSeconds(0.25f);
    EXPECT_EQ(b.pos().x < x, side < 0) << "chases the knight, not the castle";
    // The comparison above would pass for a foe from the right that had not moved at all, since
    // both sides of it would be false. This line closes that gap.
    EXPECT_NE(b.pos().x, x);
    EXPECT_EQ(b.enemy->CheckFacingRight(), side > 0);
    EXPECT_TRUE(b.anim().GetBool("isRunning"));
}

INSTANTIATE_TEST_SUITE_P(BothSides, EnemyHunt, testing::Values(-1.0f, 1.0f),
                         [](const testing::TestParamInfo<float>& i) {
                             return std::string(i.param < 0 ? "FromTheLeft" : "FromTheRight");
                         });

TEST(EnemyHunt, AnEnemyAtTheCastleIgnoresTheKnightAndFacesLeftAtEqualX) {
    Battle b(Melee(-4));
    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isReachCastle; }, 3 * 60));
    // He is put at the very x of the foe, so the two are as close as they can be; five frames pass
    // and it still stays on the castle.
    b.KnightOnTheGround(b.pos().x);
    b.scene->RunFrames(5);
    EXPECT_FALSE(b.enemy->isDetectEnemy);
    EXPECT_TRUE(b.enemy->isReachCastle);

    // The foe came from the left and so faced right. The tie has to go to the left for the check
    // below to hold, so a turn really takes place here.
    b.enemy->AdjustDirection();  // same x as the knight
    EXPECT_FALSE(b.enemy->CheckFacingRight());
}

// ---------------------------------------------------------------- the parachute

TEST(EnemyParachute, FallsWithoutShadowThenLandsAndMarches) {
    Battle b(Foe(Kind::parachute, -6));
    auto* shadow = ScenePieces::Part(b.go(), "shadow");
    auto* parachute = ScenePieces::Part(b.go(), "parachute");
    // Both parts are dereferenced below, so a rig that lacks one has to end the test here.
    ASSERT_TRUE(shadow && parachute);
    EXPECT_TRUE(b.anim().GetBool("isFalling"));
    EXPECT_FALSE(b.anim().GetBool("isRunning"));
    EXPECT_FALSE(shadow->activeSelf());

    const float y0 = b.pos().y;
    b.scene->RunSeconds(1);
    // The fall has a constant speed in units a second, so one second takes exactly fallSpeed off
    // the height.
    EXPECT_NEAR(b.pos().y, y0 - b.enemy->fallSpeed, 2e-3f);
    // It drops straight down; the march toward the castle begins only after the landing.
    EXPECT_FLOAT_EQ(b.pos().x, -6);
    EXPECT_TRUE(parachute->activeSelf());

    // A blow in the air does not interrupt the fall.
    b.enemy->takeDamage(1);
    EXPECT_FALSE(b.enemy->isHurt);

    ASSERT_TRUE(b.scene->RunUntil([&] { return !b.enemy->isFalling; }, 10 * 60));
    // The landing is noticed in the frame that reaches the ground line, so the foe may end
    // slightly below it. The two bounds allow that overshoot but no more than 0.1.
    EXPECT_LE(b.pos().y, b.enemy->landPosY);
    EXPECT_GT(b.pos().y, b.enemy->landPosY - 0.1f);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_FALSE(parachute->activeSelf());
    EXPECT_FALSE(b.anim().GetBool("isFalling"));
    EXPECT_TRUE(b.anim().GetBool("isRunning"));
    const float x = b.pos().x, y = b.pos().y;
    b.scene->RunSeconds(0.5f);
    EXPECT_NEAR(b.pos().x, x + b.enemy->speed * 0.5f, 2e-3f);
    EXPECT_FLOAT_EQ(b.pos().y, y);
}

TEST(EnemyParachute, KilledInTheAirRewardsAtOnceDiesOnLandingAndDropsNoCoins) {
    LevelData::Enemy setup = Foe(Kind::parachute, -6);
    // Low enough to land before the body is removed.
    setup.posY = V::kGroundY + 3.5f;
    // The entries count silver, gold and diamond in that order. With all three above zero, the
    // zero counts at the end show that the drop was withheld, not that there was nothing to drop.
    setup.coins = std::vector<int>{2, 1, 1};
    setup.health = 10;
    Battle b(setup);
    b.scene->RunSeconds(0.5f);

    const float blow = eng::Time::time();
    b.enemy->takeDamage(30);
    // Death in the air has two steps. This flag is set by the blow together with the skull and the
    // report to the wave; isDead waits for the landing.
    EXPECT_TRUE(b.enemy->isDeadOnAir);
    EXPECT_FALSE(b.enemy->isDead);
    EXPECT_EQ(b.Count("Skull"), 1);
    EXPECT_EQ(b.wave().GetNumberAliveEnemies(), 1);
    EXPECT_FALSE(b.enemy->canvas->enabled());
    // The blow of 30 is written as a 3 and a 0, so two digits are handed out.
    const int digits = b.Count("Number3") + b.Count("Number0");
    EXPECT_EQ(digits, 2);

    // The pause outlasts the 0.125 s hit window. The next blow is therefore refused because the
    // foe is dead, not because it follows too closely.
    b.scene->RunSeconds(0.2f);
    b.enemy->takeDamage(30);  // ignored entirely
    b.enemy->ReceivePoision(5, 3);
    // Poison ticks a second after the dose, so 1.1 s would be enough for a 5 to show if the dose
    // had taken.
    b.scene->RunSeconds(1.1f);
    EXPECT_EQ(b.Count("Number3") + b.Count("Number0"), digits);
    EXPECT_EQ(b.Count("Number5"), 0) << "poison does not tick on a dead body";
    // A second report of the same death would bring this to 0.
    EXPECT_EQ(b.wave().GetNumberAliveEnemies(), 1);

    ASSERT_TRUE(b.scene->RunUntil([&] { return !b.enemy->isFalling; }, 10 * 60));
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_TRUE(b.anim().GetBool("isDead"));
    b.scene->RunSeconds(0.1f);  // past the content's cross-fade
    EXPECT_EQ(b.anim().currentStateName(), "Dead");
    for (const char* coin : {"SilverCoin", "GoldenCoin", "Diamond"}) EXPECT_EQ(b.Count(coin), 0) << coin;

    // If the landing had come later than this, the wait below would end at once and the check that
    // the body is still there would prove nothing.
    ASSERT_LT(eng::Time::time(), blow + 4.2f);
    // The removal is bracketed between 4.2 and 4.3 s, counted from the killing blow and not from
    // the landing.
    b.scene->RunUntil([&] { return eng::Time::time() >= blow + 4.2f; });
    EXPECT_TRUE(b.go().activeSelf());
    b.scene->RunSeconds(0.1f);
    EXPECT_FALSE(b.go().activeSelf());
}

TEST(EnemyParachute, ABodyStillInTheAirIsRemovedThere) {
    LevelData::Enemy setup = Foe(Kind::parachute, -6);
    // High enough that the removal time, which runs from the blow, is up while the body is still
    // on its way down.
    setup.posY = 20;
    Battle b(setup);
    b.enemy->takeDamage(1e6f);
    b.scene->RunSeconds(4.3f);
    EXPECT_FALSE(b.go().activeSelf());
    EXPECT_TRUE(b.enemy->isFalling);
}

// ---------------------------------------------------------------- blows

TEST(EnemyHit, TheHitWindowLetsOneBlowIn0125SecondsThrough) {
    LevelData::Enemy setup = Melee(-15);
    setup.health = 10;
    Battle b(setup);
    b.enemy->takeDamage(3);
    EXPECT_FLOAT_EQ(b.enemy->health, 7);
    // The bar shows current over starting health, here 7 / 10.
    EXPECT_FLOAT_EQ(b.enemy->healthBar->fillAmount(), 0.7f);
    b.scene->RunFrames(6);  // 0.1 s
    b.enemy->takeDamage(3);
    EXPECT_FLOAT_EQ(b.enemy->health, 7);
    EXPECT_EQ(b.Count("Number3"), 1) << "a blow inside the window shows no number";
    b.scene->RunFrames(2);  // 0.133 s after the first
    // This blow also shows that a refused one does not restart the window. Counted from the
    // refusal at 0.1 s only 0.033 s have passed, yet it lands, because the time runs from the blow
    // that counted.
    b.enemy->takeDamage(3);
    EXPECT_FLOAT_EQ(b.enemy->health, 4);
    EXPECT_EQ(b.Count("Number3"), 2);
}

TEST(EnemyHit, DamageDigitsReadLeftToRightAboveTheEnemy) {
    LevelData::Enemy setup = Melee(-15);
    setup.health = 100;
    setup.speed = 0;
    Battle b(setup);
    const eng::Vec3 p = b.pos();
    b.enemy->takeDamage(25);
    const Spawned* two = b.Last("Number2");
    const Spawned* five = b.Last("Number5");
    ASSERT_TRUE(two && five);
    // The first digit sits at the enemy's own x and the next one 0.3 farther right, so a longer
    // number grows to the right instead of being centred.
    EXPECT_NEAR(two->position.x, p.x, 1e-5f);
    EXPECT_NEAR(five->position.x, p.x + 0.3f, 1e-5f);
    EXPECT_NEAR(two->position.y, p.y + 1.8f, 1e-5f);
    EXPECT_NEAR(five->position.y, p.y + 1.8f, 1e-5f);

    // A fraction keeps its place for the point, which has no digit.
    b.scene->RunSeconds(0.2f);
    // Emptying the log leaves only what the next blow hands out, so its entries can be read by
    // index.
    b.log.clear();
    b.enemy->takeDamage(7.5f);
    ASSERT_EQ(b.log.size(), 2u);
    EXPECT_EQ(b.log[0].tag, "Number7");
    EXPECT_EQ(b.log[1].tag, "Number5");
    // 7.5 takes three places of 0.3 each. The 7 is in the first, the point leaves the second empty
    // and the 5 is in the third, two steps or 0.6 away.
    EXPECT_NEAR(b.log[1].position.x - b.log[0].position.x, 0.6f, 1e-5f);
}

// The shares are measured over many blows. While attacking, difficult 1, 2 and 3 are expected to
// be interrupted in about 80, 60 and 10 of 100 blows, and the bounds leave room for chance around
// those. Values outside 1 to 3 give no interruption during an attack.
TEST(EnemyHit, InterruptionFollowsTheAttackChance) {
    struct Case {
        const char* what;
        int difficult;
        bool attacking, hurt, falling;
        float health;               // the blow deals 1
        double minShare, maxShare;  // of blows that interrupt
    } cases[] = {
        {"walking, any difficulty", 3, false, false, false, 100, 1, 1},
        {"attacking, difficult 1 (keeps on 20 %)", 1, true, false, false, 100, 0.72, 0.88},
        {"attacking, difficult 2", 2, true, false, false, 100, 0.52, 0.68},
        {"attacking, difficult 3", 3, true, false, false, 100, 0.05, 0.15},
        {"attacking, difficult 0 never breaks", 0, true, false, false, 100, 0, 0},
        {"attacking, difficult 7 never breaks", 7, true, false, false, 100, 0, 0},
        {"already hurt", 1, false, true, false, 100, 0, 0},
        {"falling", 1, false, false, true, 100, 0, 0},
    };
    for (const Case& c : cases) {
        // Only the parachute foe starts in a fall, and the falling row needs that real state, not
        // a flag set by hand.
        LevelData::Enemy setup = Foe(c.falling ? Kind::parachute : Kind::melee, -15);
        setup.difficult = c.difficult;
        setup.health = c.health;
        Battle b(setup);
        int interrupted = 0;
        constexpr int kBlows = 600;
        for (int i = 0; i < kBlows; ++i) {
            // An interruption sets isHurt and clears isAttacking, so both have to be put back
            // before each blow or only the first would be tested in the row's state.
            b.enemy->isAttacking = c.attacking;
            b.enemy->isHurt = c.hurt;
            // A blow of 0 leaves health at 100 through all 600, which matters because a killing
            // blow interrupts whatever the chance says. No frame runs between the blows, so
            // interruption can't depend on the hit window being open.
            b.enemy->takeDamage(0);
            // In the row that starts out hurt the flag is true because the test set it; the second
            // condition keeps that from counting as an interruption.
            if (b.enemy->isHurt && !c.hurt) {
                ++interrupted;
                EXPECT_FALSE(b.enemy->isAttacking);
            }
        }
        const double share = interrupted / double(kBlows);
        EXPECT_GE(share, c.minShare) << c.what;
        EXPECT_LE(share, c.maxShare) << c.what;
    }
}

TEST(EnemyHit, EveryBlowDrawsOneRandomNumberWhateverTheState) {
    LevelData::Enemy setup = Melee(-15);
    setup.health = 100;
    Battle b(setup);
    b.enemy->isHurt = true;         // cannot be interrupted...
    // A last hit at 99 s lies ahead of the level's clock. The time since it is negative and so
    // less than the window.
    b.enemy->lastCollideTime = 99;  // ...and the blow falls inside the window
    eng::Random::Seed(1234);
    b.enemy->takeDamage(1);
    const float afterBlow = eng::Random::Value();
    eng::Random::Seed(1234);
    // Skipping one value leaves the generator where a single draw by the blow would. A blow that
    // drew nothing would have matched the first value, and one that drew twice the third. A fixed
    // cost per blow keeps a seeded run in step whatever state the enemies are in.
    eng::Random::Value();
    EXPECT_EQ(afterBlow, eng::Random::Value());
}

TEST(EnemyHit, TheKillingBlowAlwaysPlaysTheHurtEvenThroughAnAttack) {
    LevelData::Enemy setup = Melee(-15);
    setup.difficult = 0;  // never interrupted while attacking...
    setup.health = 5;
    Battle b(setup);
    b.enemy->isAttacking = true;
    // The blow takes health to exactly 0, and that already counts as dead.
    b.enemy->takeDamage(5);  // ...but this blow kills
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_TRUE(b.enemy->isHurt);
    EXPECT_FALSE(b.enemy->isAttacking);
    EXPECT_TRUE(b.anim().GetBool("isHurt"));
    EXPECT_TRUE(b.anim().GetBool("isDead"));
}

// ---------------------------------------------------------------- death

TEST(EnemyDeath, SkullCoinsWaveReportAndRemovalAfter425Seconds) {
    LevelData::Enemy setup = Melee(-15);
    setup.health = 10;
    setup.exp = 10;
    setup.coins = std::vector<int>{2, 0, 1};
    Battle b(setup);
    // A fourth entry of a scene's list drops nothing; a level's file holds at most three.
    b.enemy->coins.push_back(5);
    // The foe under test and the far member. One death leaves 1, so the wave stays unbeaten and
    // the level goes on.
    ASSERT_EQ(b.wave().GetNumberAliveEnemies(), 2);
    b.scene->RunSeconds(0.5f);
    const float expBefore = b.knight().exp;

    const eng::Vec3 at = b.pos();
    const float blow = eng::Time::time();
    b.enemy->takeDamage(12);
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_TRUE(b.enemy->GetDead());
    // A blow of 12 on 10 health overshoots, yet the bar reads exactly 0.
    EXPECT_EQ(b.enemy->healthBar->fillAmount(), 0);
    EXPECT_FALSE(b.enemy->canvas->enabled());
    EXPECT_FALSE(ScenePieces::Part(b.go(), "shadow")->activeSelf());
    EXPECT_EQ(b.wave().GetNumberAliveEnemies(), 1);
    EXPECT_GT(b.knight().exp, expBefore);

    EXPECT_EQ(b.Count("Skull"), 1);
    EXPECT_EQ(b.Count("SilverCoin"), 2);
    EXPECT_EQ(b.Count("GoldenCoin"), 0);
    EXPECT_EQ(b.Count("Diamond"), 1);
    for (const Spawned& s : b.log)
        if (s.tag == "Skull" || s.tag == "SilverCoin" || s.tag == "Diamond") {
            EXPECT_NEAR(s.position.x, at.x, 1e-5f) << s.tag;
            EXPECT_NEAR(s.position.y, at.y, 1e-5f) << s.tag;
        }

    // The body lies still and takes no more blows or poison.
    const std::size_t spawned = b.log.size();
    b.scene->RunSeconds(0.5f);
    b.enemy->takeDamage(12);
    b.enemy->ReceivePoision(3, 3);
    b.scene->RunSeconds(1.5f);
    // The log holds every hand-out, so an equal size rules out digits, a second skull and more
    // coins all at once.
    EXPECT_EQ(b.log.size(), spawned);
    EXPECT_FLOAT_EQ(b.pos().x, at.x);
    EXPECT_EQ(b.wave().GetNumberAliveEnemies(), 1);

    b.scene->RunUntil([&] { return eng::Time::time() >= blow + 4.2f; });
    EXPECT_TRUE(b.go().activeSelf());
    b.scene->RunSeconds(0.1f);
    EXPECT_FALSE(b.go().activeSelf());
    b.scene->RunSeconds(1);
    EXPECT_FALSE(b.go().activeSelf()) << "enemies are not pooled: it stays hidden";
}

// The builder puts every foe in a wave; this one is taken out of it after the build.
TEST(EnemyDeath, AnEnemyOutsideAnyWaveStillDiesAndDrops) {
    LevelData::Enemy setup = Melee(-15);
    // The list may be shorter than three. The first entry is silver and the second gold, and no
    // diamonds are asked for.
    setup.coins = std::vector<int>{0, 3};
    Battle b(setup);
    b.go().DetachFromParent();
    ASSERT_EQ(b.go().GetComponentInParent<WageManager>(), nullptr);
    b.enemy->takeDamage(1e6f);
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_EQ(b.Count("GoldenCoin"), 3);
    EXPECT_EQ(b.Count("Skull"), 1);
    // The wave counted both members when the level was built, and a foe that is no longer below it
    // has no way to report.
    EXPECT_EQ(b.wave().GetNumberAliveEnemies(), 2) << "no wave heard of it";
    b.scene->RunSeconds(4.3f);
    EXPECT_FALSE(b.go().activeSelf());
}

TEST(EnemyDeath, TheLastEnemyOfAWaveBeatsIt) {
    Battle b(Melee(-15));
    b.enemy->takeDamage(1e6f);
    // The far foe has to die as well, since the wave is beaten only when no member is alive.
    b.other->takeDamage(1e6f);
    EXPECT_EQ(b.wave().GetNumberAliveEnemies(), 0);
    EXPECT_TRUE(b.wave().GetIsWageDefeated());
}

// ---------------------------------------------------------------- poison and slow-down

TEST(EnemyPoison, ThreeSecondsTickTwiceASecondDoseIsIgnoredAndNothingInterrupts) {
    LevelData::Enemy setup = Melee(-15);
    setup.health = 100;
    Battle b(setup);
    const float t0 = eng::Time::time();
    b.enemy->ReceivePoision(5, 3);
    EXPECT_TRUE(b.enemy->isPoisoned);
    b.scene->RunSeconds(0.5f);
    // Had this dose stacked or replaced the first, a tick would take 20 or more, and the poison
    // would go on past the third second.
    b.enemy->ReceivePoision(20, 10);  // ignored: no stacking, no refresh

    // The first tick is bracketed: nothing has happened at 0.95 s, and 0.1 s later 5 health are
    // gone.
    b.scene->RunUntil([&] { return eng::Time::time() >= t0 + 0.95f; });
    EXPECT_FLOAT_EQ(b.enemy->health, 100);
    b.scene->RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(b.enemy->health, 95);
    EXPECT_FLOAT_EQ(b.enemy->healthBar->fillAmount(), 0.95f);
    EXPECT_EQ(b.Count("Number5"), 1);
    b.scene->RunSeconds(1);
    EXPECT_FLOAT_EQ(b.enemy->health, 90);
    // About 4 s have now passed since the dose. A dose of 3 s ticks at 1 s and 2 s and then ends,
    // so the total is 10 and not 15.
    b.scene->RunSeconds(2);
    EXPECT_FLOAT_EQ(b.enemy->health, 90) << "the third second ends the poison";
    EXPECT_FALSE(b.enemy->isPoisoned);
    EXPECT_EQ(b.enemy->lastCollideTime, 0) << "poison ignores the hit window";
    EXPECT_FALSE(b.enemy->isHurt);

    // A fresh dose after the first has ended takes.
    b.enemy->ReceivePoision(4, 2);
    b.scene->RunSeconds(1.05f);
    // From 90 the new dose takes 4 in its first second.
    EXPECT_FLOAT_EQ(b.enemy->health, 86);
}

TEST(EnemyPoison, APoisonDeathDropsCoinsReportsButShowsNoSkull) {
    LevelData::Enemy setup = Melee(-15);
    setup.health = 10;
    setup.coins = std::vector<int>{1};
    Battle b(setup);
    b.enemy->ReceivePoision(6, 5);
    // Two ticks of 6 are needed: 10 falls to 4 after one second and below zero after two.
    b.scene->RunSeconds(2.05f);
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_TRUE(b.anim().GetBool("isDead"));
    EXPECT_TRUE(b.anim().GetBool("isHurt"));
    EXPECT_FALSE(b.enemy->canvas->enabled());
    EXPECT_EQ(b.Count("SilverCoin"), 1);
    EXPECT_EQ(b.Count("Skull"), 0);
    EXPECT_EQ(b.wave().GetNumberAliveEnemies(), 1);
    EXPECT_TRUE(b.enemy->isPoisoned) << "the sequence stops without clearing its flag";
    b.scene->RunSeconds(3);
    EXPECT_EQ(b.Count("SilverCoin"), 1);
    // Death came with the tick at 2 s, which puts the removal at about 6.25 s. The three runs add
    // up to 6.35 s.
    b.scene->RunSeconds(1.3f);
    EXPECT_FALSE(b.go().activeSelf());
}

TEST(EnemySlow, ASlowedEnemyRecoversToItsSceneSpeedNotItsAdjustedOne) {
    // Find an enemy whose start adjusted a scene speed of 2.0 up to 2.2.
    std::unique_ptr<Battle> b;
    for (std::uint64_t seed = 1; seed < 60 && !b; ++seed) {
        LevelData::Enemy setup = Melee(-15);
        setup.speed = 2;
        auto candidate = std::make_unique<Battle>(setup, 1, seed);
        // Only a start that drew the higher speed will do. With 2.0 drawn, recovery to the scene
        // speed and to the adjusted speed would look the same.
        if (std::fabs(candidate->enemy->speed - 2.2f) < 1e-5f) b = std::move(candidate);
    }
    ASSERT_TRUE(b);
    b->enemy->ReceiveSlowDown(0.3f, 1);
    EXPECT_TRUE(b->enemy->isSlowDowned);
    // The first argument is the share of speed taken away, so 0.3 leaves 0.7 of 2.2, which is
    // 1.54.
    EXPECT_NEAR(b->enemy->speed, 2.2f * 0.7f, 1e-5f);
    b->enemy->ReceiveSlowDown(0.9f, 5);  // ignored while the first lasts
    EXPECT_NEAR(b->enemy->speed, 1.54f, 1e-5f);

    const float x = b->pos().x;
    b->scene->RunSeconds(0.5f);
    EXPECT_NEAR(b->pos().x - x, 1.54f * 0.5f, 2e-3f);
    // Together with the half second before, 1.05 s have passed, just beyond the slow-down's one
    // second.
    b->scene->RunSeconds(0.55f);
    EXPECT_FALSE(b->enemy->isSlowDowned);
    EXPECT_FLOAT_EQ(b->enemy->speed, 2.0f);
}
