/*
 * Drives a melee enemy through its whole life in a small simulated battlefield: start-up scaling,
 * the march, the castle, the knight, the parachute, blows, death, poison and slow-down. Each test
 * fills an EnemySpec and hands it to Battle, which builds the scene, runs it briefly and leaves
 * the enemy ready. The test then calls the enemy directly or steps frames, and reads the results
 * from its public fields, its animator and the log of spawned pool objects. Time moves only when
 * frames are run, so checks straight after a call see what that call did by itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyDamage.h"
#include "game/enemies/MeleeController.h"
#include "tests/game/enemies/EnemyTestScene.h"

using namespace enemy_test;

namespace {

// One enemy on a fresh field, with shortcuts to whatever the tests read. The pools keep a pointer
// to `log`, so a Battle must stay at the address where it was built; a test that has to hand one
// on keeps it in a unique_ptr.
struct Battle {
    // Declared before `scene` so that it is destroyed after it: the recorders in the scene write
    // here through a raw pointer.
    std::vector<Spawned> log;
    std::unique_ptr<eng::TestScene> scene;
    MeleeController* enemy = nullptr;
    MeleeController* other = nullptr;  // a second member of the wave, far away
    // Null, like `other`, when the battle is built with inWave false.
    WageManager* wave = nullptr;

    // Takes the spec by value because it fills in the wave itself. By the time it returns, 13
    // frames have run, so a walking or falling enemy has already left setup.position; tests that
    // measure movement read the position again first.
    Battle(EnemySpec setup, FieldSpec field = {}, bool inWave = true, std::uint64_t seed = 1) {
        scene = std::make_unique<eng::TestScene>(
            [&](eng::Scene& s) {
                AddField(s, &log, field);
                // The second member keeps the wave from being beaten when the tested enemy dies:
                // the count goes from 2 to 1. It stands still at x = -40, clear of the fighting.
                if (inWave) {
                    eng::GameObject& w = AddWave(s);
                    setup.wave = &w;
                    EnemySpec far;
                    far.name = "Far";
                    far.position = {-40, 0, 0};
                    far.speed = 0;
                    far.wave = &w;
                    other = &AddEnemy(s, far);
                    wave = w.GetComponent<WageManager>();
                }
                enemy = &AddEnemy(s, setup);
            },
            seed);
        // The values set next have to come after this frame, or the knight's own start could
        // overwrite them.
        scene->Frame();  // every Start
        // A blow's damage is then exactly what he loses.
        knight().defense = 0;
        knight().recoverHealth = 0;
        // Blows in the first 0.125 s of a level fall inside the window of a hit at time 0.
        scene->RunSeconds(0.2f);
    }
    eng::GameObject& go() const { return enemy->gameObject(); }
    eng::Vec3 pos() const { return enemy->transform().position(); }
    eng::Animator& anim() const { return *go().GetComponent<eng::Animator>(); }
    KnightController& knight() const { return scene->Get<KnightController>(); }
    CastleController& castle() const { return scene->Get<CastleController>(); }
    eng::Transform& sword() const { return go().FindChild("Sword")->transform(); }
};

}  // namespace

// ---------------------------------------------------------------- start-up

TEST(EnemyStart, HealthAndExperienceScaleByDifficultyRoundingHalvesToEven) {
    // Health is rounded and nothing more, while experience is also held to 40: at 1.5 a health of
    // 10 becomes 15, but an experience of 30 comes to 45 and is cut to 40. The halves 12.5 and
    // 16.5 tell rounding to even from rounding up, which would give 13 and 17.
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
        EnemySpec setup;
        setup.health = c.health;
        setup.exp = c.exp;
        Battle b(setup, {.levelDifficulty = c.difficulty}, false);
        EXPECT_EQ(b.enemy->health, c.wantHealth) << c.health << " x " << c.difficulty;
        // The start value has to be the scaled health too, not the one the scene set.
        EXPECT_EQ(b.enemy->startHealth, c.wantHealth);
        EXPECT_EQ(b.enemy->exp, c.wantExp) << c.exp << " x " << c.difficulty;
    }
}

// Direction of travel and mirroring are separate results. At x = 0 the enemy counts as heading
// right, yet its art is left unmirrored and so still faces left.
TEST(EnemyStart, FacesTheCentreAndKnowsItsWay) {
    struct Case {
        float x;
        bool desRight;
        float scaleX;  // art faces left at a positive scale
    } cases[] = {{-5, true, -0.6f}, {5, false, 0.6f}, {0, true, 0.6f}};
    for (const Case& c : cases) {
        EnemySpec setup;
        setup.position = {c.x, 0, 0};
        // Without speed it is still at the x of its case when the checks run, after the frames of
        // the constructor.
        setup.speed = 0;
        Battle b(setup, {}, false);
        EXPECT_EQ(b.enemy->isDesRight, c.desRight) << c.x;
        EXPECT_FLOAT_EQ(b.go().transform().localScale().x, c.scaleX) << c.x;
        EXPECT_FLOAT_EQ(b.go().transform().localScale().y, 0.6f);
        EXPECT_EQ(b.enemy->CheckFacingRight(), c.scaleX < 0) << c.x;
        if (c.x != 0) {  // at 0 it stands in the castle
            EXPECT_TRUE(b.anim().GetBool("isRunning"));
        }
    }
}

// A scene speed of 2 may start as 1.8, 2.0 or 2.2, while startSpeed stays 2. The seeds are fixed,
// so the same 40 speeds come up on every run.
TEST(EnemyStart, SpeedSpreadsByATenthOfAStepEitherWayAndStartSpeedKeepsTheSceneValue) {
    std::set<int> seen;  // in hundredths
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        EnemySpec setup;
        setup.speed = 2;
        Battle b(setup, {}, false, seed);
        EXPECT_FLOAT_EQ(b.enemy->startSpeed, 2.0f);
        // Whole hundredths let the set count distinct speeds without float noise splitting one of
        // them in two.
        const int hundredths = static_cast<int>(std::lround(b.enemy->speed * 100));
        EXPECT_TRUE(hundredths == 180 || hundredths == 200 || hundredths == 220) << b.enemy->speed;
        seen.insert(hundredths);
    }
    EXPECT_EQ(seen.size(), 3u) << "each of the three speeds should turn up in 40 enemies";
}

// ---------------------------------------------------------------- marching and the castle

TEST(EnemyMarch, EnemiesFromBothSidesWalkTowardTheCastle) {
    for (float startX : {-12.0f, 12.0f}) {
        EnemySpec setup;
        setup.position = {startX, 0, 0};
        Battle b(setup, {}, false);
        // Read after the constructor's frames. From 12 units out even the fastest enemy, at 2.2,
        // covers under 3 units in all, so the wall at 2 units from the centre does not cut the
        // walk short.
        const float x0 = b.pos().x;
        b.scene->RunSeconds(1);
        const float dir = startX < 0 ? 1.0f : -1.0f;
        // Uses the enemy's own speed, since the spread at the start may have moved it off the
        // scene's 2.
        EXPECT_NEAR(b.pos().x, x0 + dir * b.enemy->speed * 1.0f, 2e-3f) << startX;
        EXPECT_FLOAT_EQ(b.pos().y, 0);
    }
}

TEST(EnemyMarch, ReachesTheCastleStopsAndStrikesItEveryPause) {
    EnemySpec setup;
    setup.position = {-6, 0, 0};
    setup.swordDamage = 10;
    setup.waitAttackDuration = 1;
    Battle b(setup, {.levelDifficulty = 1.25f});  // the sword deals 12 (12.5 to the even 12)
    auto& castle = b.castle();
    const float full = castle.GetHealth();

    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isReachCastle; }, 5 * 60));
    EXPECT_FALSE(b.anim().GetBool("isRunning"));
    EXPECT_TRUE(b.anim().GetBool("canAttack"));
    const float stopX = b.pos().x;
    // The castle box is 4 wide around x = 0, so its left wall is at -2. The body is 1 wide at
    // scale 0.6, which puts its front edge 0.3 ahead of its centre: -2 - 0.3 = -2.3.
    EXPECT_NEAR(stopX, -2.3f, 0.1f);  // body edge at the wall

    ASSERT_TRUE(b.scene->RunUntil([&] { return castle.GetHealth() < full; }, 60));
    EXPECT_TRUE(b.enemy->isAttacking);
    EXPECT_FLOAT_EQ(castle.GetHealth(), full - 12);
    // The dust shows where the blade met the wall: inside the box, so at the blade, lifted.
    const Spawned* dust = Last(b.log, "IceDust");
    ASSERT_NE(dust, nullptr);
    // The blade hangs 0.8 x 0.6 = 0.48 ahead of the body, near x = -1.82, and so is already past
    // the wall at -2.
    const eng::Vec3 blade = b.sword().position();
    EXPECT_NEAR(dust->position.x, blade.x, 1e-4f);
    EXPECT_NEAR(dust->position.y, blade.y + 0.05f, 1e-4f);
    EXPECT_EQ(dust->position.z, 0);

    // The next blow comes after the swing ends and the pause has passed; the enemy stays put.
    const float firstBlow = eng::Time::time();
    ASSERT_TRUE(b.scene->RunUntil([&] { return castle.GetHealth() < full - 12; }, 3 * 60));
    EXPECT_FLOAT_EQ(castle.GetHealth(), full - 24);
    // The swing lasts 0.5 s and the pause 1 s, so blows land about 1.5 s apart; the two bounds
    // allow 0.1 s either way.
    EXPECT_GT(eng::Time::time() - firstBlow, 1.4f);
    EXPECT_LT(eng::Time::time() - firstBlow, 1.6f);
    EXPECT_FLOAT_EQ(b.pos().x, stopX);
    // One puff for each blow: a blade that stays in the wall for the rest of its swing must not
    // strike again.
    EXPECT_EQ(Count(b.log, "IceDust"), 2);
}

// Being struck at the wall changes the target at once, whether or not the blow costs health. The
// first battle takes a blow that counts, the second one that the hit window refuses.
TEST(EnemyMarch, AHitAtTheCastleTurnsItOnTheKnightEvenInsideTheHitWindow) {
    EnemySpec setup;
    setup.position = {-3, 0, 0};
    setup.health = 50;
    Battle b(setup);
    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isReachCastle; }, 60));

    b.enemy->takeDamage(5);
    b.scene->RunFrames(2);
    const float afterFirst = b.enemy->health;
    EXPECT_FLOAT_EQ(afterFirst, 45);
    EXPECT_TRUE(b.enemy->isDetectEnemy);
    EXPECT_FALSE(b.enemy->isReachCastle);

    // Once it hunts the knight its blade no longer harms the walls it stands in.
    const float castleHealth = b.castle().GetHealth();
    // Starts a swing by hand. Flags and animator parameters are set together, because the hurt
    // state has to be left before the attack state can switch the blade on. The half second that
    // follows covers the blade's time from 0.1 s to 0.3 s.
    b.enemy->isHurt = false;
    b.enemy->isAttacking = true;
    b.anim().SetBool("isHurt", false);
    b.anim().SetBool("isAttacking", true);
    b.scene->RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(b.castle().GetHealth(), castleHealth);

    // Second case: the blow at the castle falls inside the window.
    EnemySpec spec2 = setup;
    Battle c(spec2);
    ASSERT_TRUE(c.scene->RunUntil([&] { return c.enemy->isReachCastle; }, 60));
    // Pretends a blow has just landed, so the next one is refused: health stays at 50, yet the
    // enemy still turns on the knight.
    c.enemy->lastCollideTime = eng::Time::time();
    c.enemy->takeDamage(5);
    EXPECT_FLOAT_EQ(c.enemy->health, 50);
    EXPECT_TRUE(c.enemy->isDetectEnemy);
    EXPECT_FALSE(c.enemy->isReachCastle);
}

// ---------------------------------------------------------------- the knight

TEST(EnemyHunt, NoticesTheKnightAheadRunsWithinReachAndStrikesHim) {
    EnemySpec setup;
    setup.position = {-8, 0, 0};
    // The trigger is 6 x 0.6 = 3.6 wide and reaches 1.8 ahead; the knight's box adds half of 0.6,
    // which makes 2.1. Where the enemy stops, near x = -4.6, its front edge is at about -2.8,
    // still short of the castle wall at -2.
    setup.bodySize = {6, 1.6f};  // notices him 2.1 units away
    setup.attackDistance = 0.6f;
    setup.swordDamage = 10;
    Battle b(setup, {.knightPosition = {-4, 0, 0}});

    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isDetectEnemy; }, 3 * 60));
    EXPECT_NEAR(-4 - b.pos().x, 2.1f, 0.1f);
    EXPECT_FALSE(b.enemy->isAttacking);

    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isAttacking; }, 2 * 60));
    // It stops on the first frame that finds the knight within 0.6. One frame's step is at most
    // 2.2 / 60, about 0.04, so it cannot end up closer than 0.5.
    EXPECT_LE(-4 - b.pos().x, 0.6f);
    EXPECT_GT(-4 - b.pos().x, 0.5f);
    EXPECT_TRUE(b.anim().GetBool("canAttack"));
    EXPECT_FALSE(b.anim().GetBool("isRunning"));
    EXPECT_TRUE(b.enemy->CheckFacingRight());

    const float before = b.knight().health;
    ASSERT_TRUE(b.scene->RunUntil([&] { return Count(b.log, "KnightBlood") > 0; }, 60));
    // The full 10 arrives because the level difficulty is 1 and the constructor set the knight's
    // defence to 0.
    EXPECT_FLOAT_EQ(before - b.knight().health, 10);
    const float x = b.pos().x;
    b.scene->RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(b.pos().x, x) << "stands while the knight is within reach";
}

TEST(EnemyHunt, TurnsBackForAKnightBehindIt) {
    EnemySpec setup;
    setup.position = {-8, 0, 0};
    setup.bodySize = {6, 1.6f};
    // Kept short so the chase is still going when it is checked. The knight starts 1.6 units
    // behind, inside the 2.1 at which he is noticed, and about half a second at no more than 2.2
    // does not bring the enemy within 0.3 of him.
    setup.attackDistance = 0.3f;
    Battle b(setup, {.knightPosition = {-9.6f, 0, 0}});

    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isDetectEnemy; }, 10));
    const float x = b.pos().x;
    b.scene->RunSeconds(0.25f);
    EXPECT_LT(b.pos().x, x) << "chases the knight, not the castle";
    EXPECT_FALSE(b.enemy->CheckFacingRight());
    EXPECT_TRUE(b.anim().GetBool("isRunning"));
}

TEST(EnemyHunt, AnEnemyAtTheCastleIgnoresTheKnightAndFacesLeftAtEqualX) {
    EnemySpec setup;
    setup.position = {-3, 0, 0};
    Battle b(setup);
    ASSERT_TRUE(b.scene->RunUntil([&] { return b.enemy->isReachCastle; }, 60));
    // Puts him right on top of the enemy, where a marching one would notice him; one already at
    // the castle must keep to the wall.
    b.knight().transform().SetPosition(b.pos());
    b.scene->RunFrames(5);
    EXPECT_FALSE(b.enemy->isDetectEnemy);
    EXPECT_TRUE(b.enemy->isReachCastle);

    // It came from the left and so faced right. With no difference in x to go by, the turn falls
    // to the left.
    b.enemy->AdjustDirection();  // same x as the knight
    EXPECT_FALSE(b.enemy->CheckFacingRight());
}

// ---------------------------------------------------------------- the parachute

TEST(EnemyParachute, FallsWithoutShadowThenLandsAndMarches) {
    EnemySpec setup;
    setup.position = {-6, 3, 0};
    setup.isFalling = true;
    setup.landPosY = 0;
    Battle b(setup);
    auto* shadow = b.go().FindChild("shadow");
    auto* parachute = b.go().FindChild("parachute");
    EXPECT_TRUE(b.anim().GetBool("isFalling"));
    EXPECT_FALSE(b.anim().GetBool("isRunning"));
    EXPECT_FALSE(shadow->activeSelf());

    const float y0 = b.pos().y;
    b.scene->RunSeconds(1);
    // The fall is a steady 1.3 units a second, unaffected by the walking speed.
    EXPECT_NEAR(b.pos().y, y0 - 1.3f, 2e-3f);
    EXPECT_FLOAT_EQ(b.pos().x, -6);
    EXPECT_TRUE(parachute->activeSelf());

    // A blow in the air does not interrupt the fall.
    b.enemy->takeDamage(1);
    EXPECT_FALSE(b.enemy->isHurt);

    ASSERT_TRUE(b.scene->RunUntil([&] { return !b.enemy->isFalling; }, 3 * 60));
    // Landing is noticed on the first frame at or below landPosY, so the enemy may sink by up to
    // one step, 1.3 / 60 or about 0.02. It then keeps that height while it walks, as the last
    // check shows.
    EXPECT_LE(b.pos().y, 0);
    EXPECT_GT(b.pos().y, -0.1f);
    EXPECT_TRUE(shadow->activeSelf());
    EXPECT_FALSE(parachute->activeSelf());
    EXPECT_FALSE(b.anim().GetBool("isFalling"));
    EXPECT_TRUE(b.anim().GetBool("isRunning"));
    const float x = b.pos().x, y = b.pos().y;
    b.scene->RunSeconds(0.5f);
    EXPECT_GT(b.pos().x, x + 0.5f);
    EXPECT_FLOAT_EQ(b.pos().y, y);
}

// A death in the air is split in two. Skull, wave report and hidden health bar come with the blow,
// while isDead and the death animation wait for the ground. The coins in the spec are not dropped
// at either moment.
TEST(EnemyParachute, KilledInTheAirRewardsAtOnceDiesOnLandingAndDropsNoCoins) {
    EnemySpec setup;
    setup.position = {-6, 3, 0};
    setup.isFalling = true;
    setup.coins = {2, 1, 1};
    Battle b(setup);
    b.scene->RunSeconds(0.5f);

    const float blow = eng::Time::time();
    b.enemy->takeDamage(30);
    EXPECT_TRUE(b.enemy->isDeadOnAir);
    EXPECT_FALSE(b.enemy->isDead);
    EXPECT_EQ(Count(b.log, "Skull"), 1);
    EXPECT_EQ(b.wave->GetNumberAliveEnemies(), 1);
    EXPECT_FALSE(b.enemy->canvas->enabled());
    const int digits = Count(b.log, "Number3") + Count(b.log, "Number0");
    EXPECT_EQ(digits, 2);

    // Lets the hit window run out, so the next blow is ignored because the enemy is dead and not
    // because it came too soon.
    b.scene->RunSeconds(0.2f);
    b.enemy->takeDamage(30);  // ignored entirely
    b.enemy->ReceivePoision(5, 3);
    // Long enough for a first poison tick, due after 1 s. About 2 s of falling in all cover some
    // 2.6 of the 3 units, so the body is still in the air here.
    b.scene->RunSeconds(1.1f);
    EXPECT_EQ(Count(b.log, "Number3") + Count(b.log, "Number0"), digits);
    EXPECT_EQ(Count(b.log, "Number5"), 0) << "poison does not tick on a dead body";
    EXPECT_EQ(b.wave->GetNumberAliveEnemies(), 1);

    ASSERT_TRUE(b.scene->RunUntil([&] { return !b.enemy->isFalling; }, 3 * 60));
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_TRUE(b.anim().GetBool("isDead"));
    b.scene->RunFrames(2);
    EXPECT_EQ(b.anim().currentStateName(), "Dead");
    for (const char* coin : {"SilverCoin", "GoldenCoin", "Diamond"}) EXPECT_EQ(Count(b.log, coin), 0) << coin;

    // The removal is timed from the blow, not from the landing: the body is there at 4.2 s and
    // gone by 4.3 s.
    b.scene->RunUntil([&] { return eng::Time::time() >= blow + 4.2f; });
    EXPECT_TRUE(b.go().activeSelf());
    b.scene->RunSeconds(0.1f);
    EXPECT_FALSE(b.go().activeSelf());
}

TEST(EnemyParachute, ABodyStillInTheAirIsRemovedThere) {
    EnemySpec setup;
    // In the 4.5 s of this test it falls about 6 of these 20 units, so the removal comes before
    // any landing.
    setup.position = {-6, 20, 0};
    setup.isFalling = true;
    Battle b(setup);
    b.enemy->takeDamage(100);
    b.scene->RunSeconds(4.3f);
    EXPECT_FALSE(b.go().activeSelf());
    EXPECT_TRUE(b.enemy->isFalling);
}

// ---------------------------------------------------------------- blows

TEST(EnemyHit, TheHitWindowLetsOneBlowIn0125SecondsThrough) {
    EnemySpec setup;
    setup.position = {-15, 0, 0};
    setup.health = 10;
    Battle b(setup);
    b.enemy->takeDamage(3);
    EXPECT_FLOAT_EQ(b.enemy->health, 7);
    EXPECT_FLOAT_EQ(b.enemy->healthBar->fillAmount(), 0.7f);
    b.scene->RunFrames(6);  // 0.1 s
    b.enemy->takeDamage(3);
    EXPECT_FLOAT_EQ(b.enemy->health, 7);
    EXPECT_EQ(Count(b.log, "Number3"), 1) << "a blow inside the window shows no number";
    // The refused blow must not restart the window. This one comes just 0.033 s after it, yet
    // counts because 0.133 s have passed since the blow that landed.
    b.scene->RunFrames(2);  // 0.133 s after the first
    b.enemy->takeDamage(3);
    EXPECT_FLOAT_EQ(b.enemy->health, 4);
    EXPECT_EQ(Count(b.log, "Number3"), 2);
}

TEST(EnemyHit, DamageDigitsReadLeftToRightAboveTheEnemy) {
    EnemySpec setup;
    setup.position = {-15, 0.5f, 0};
    setup.health = 100;
    // Standing still keeps `p` valid as the place the digits are measured from.
    setup.speed = 0;
    Battle b(setup);
    const eng::Vec3 p = b.pos();
    b.enemy->takeDamage(25);
    const Spawned* two = Last(b.log, "Number2");
    const Spawned* five = Last(b.log, "Number5");
    ASSERT_TRUE(two && five);
    EXPECT_NEAR(two->position.x, p.x, 1e-5f);
    // Each character takes 0.3 units, counted from the enemy's x: the 2 sits at +0 and the 5 at
    // +0.3.
    EXPECT_NEAR(five->position.x, p.x + 0.3f, 1e-5f);
    EXPECT_NEAR(two->position.y, p.y + 1.8f, 1e-5f);
    EXPECT_NEAR(five->position.y, p.y + 1.8f, 1e-5f);

    // A fraction keeps its place for the point, which has no digit.
    b.scene->RunSeconds(0.2f);
    b.log.clear();
    b.enemy->takeDamage(7.5f);
    ASSERT_EQ(b.log.size(), 2u);
    EXPECT_EQ(b.log[0].tag, "Number7");
    EXPECT_EQ(b.log[1].tag, "Number5");
    // In 7.5 the point is the second character and is skipped, so the 5 is the third and sits at 2
    // x 0.3 = 0.6.
    EXPECT_NEAR(b.log[1].position.x - b.log[0].position.x, 0.6f, 1e-5f);
}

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
    // Each row counts how many of 600 blows interrupt. For the chance rows the bands centre on 80,
    // 60 and 10 per cent and are about four or more standard deviations wide on each side; for the
    // rest the share must be exactly 0 or 1.
    for (const Case& c : cases) {
        EnemySpec setup;
        // High enough that the frames of the constructor do not bring it to the ground.
        setup.position = {-15, c.falling ? 10.0f : 0.0f, 0};
        setup.isFalling = c.falling;
        setup.difficult = c.difficult;
        setup.health = c.health;
        Battle b(setup, {}, false);
        int interrupted = 0;
        constexpr int kBlows = 600;
        for (int i = 0; i < kBlows; ++i) {
            // Set afresh for each blow, because an interruption switches both flags and would
            // change the state the next blow meets.
            b.enemy->isAttacking = c.attacking;
            b.enemy->isHurt = c.hurt;
            // A blow of 0 leaves the enemy alive through the whole run. No frame passes between
            // blows, so the walking row also shows that blows with no time between them each
            // interrupt.
            b.enemy->takeDamage(0);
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

// The draw has to happen even when its result is not used; otherwise an enemy's state would shift
// every later random number in the level.
TEST(EnemyHit, EveryBlowDrawsOneRandomNumberWhateverTheState) {
    EnemySpec setup;
    setup.position = {-15, 0, 0};
    setup.health = 100;
    Battle b(setup, {}, false);
    b.enemy->isHurt = true;         // cannot be interrupted...
    b.enemy->lastCollideTime = 99;  // ...and the blow falls inside the window
    eng::Random::Seed(1234);
    b.enemy->takeDamage(1);
    // With one draw spent by the blow this is the second number of the sequence. Seeding again and
    // throwing one away gives the same number; no draw, or two, would not match.
    const float afterBlow = eng::Random::Value();
    eng::Random::Seed(1234);
    eng::Random::Value();
    EXPECT_EQ(afterBlow, eng::Random::Value());
}

// Death overrides the interruption roll. No frame runs after the blow, so the flags and the
// animator parameters are all set within takeDamage.
TEST(EnemyHit, TheKillingBlowAlwaysPlaysTheHurtEvenThroughAnAttack) {
    EnemySpec setup;
    setup.position = {-15, 0, 0};
    setup.difficult = 0;  // never interrupted while attacking...
    setup.health = 5;
    Battle b(setup);
    b.enemy->isAttacking = true;
    b.enemy->takeDamage(5);  // ...but this blow kills
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_TRUE(b.enemy->isHurt);
    EXPECT_FALSE(b.enemy->isAttacking);
    EXPECT_TRUE(b.anim().GetBool("isHurt"));
    EXPECT_TRUE(b.anim().GetBool("isDead"));
}

// ---------------------------------------------------------------- death

TEST(EnemyDeath, SkullCoinsWaveReportAndRemovalAfter425Seconds) {
    EnemySpec setup;
    setup.position = {-15, 0, 0};
    setup.health = 10;
    setup.exp = 10;
    // The entries count silver coins, golden coins and diamonds, in that order.
    setup.coins = {2, 0, 1, 5};  // a fourth entry drops nothing
    Battle b(setup);
    ASSERT_EQ(b.wave->GetNumberAliveEnemies(), 2);
    b.scene->RunSeconds(0.5f);
    const float expBefore = b.knight().exp;

    const eng::Vec3 at = b.pos();
    const float blow = eng::Time::time();
    // The blow takes more than the 10 health there is; the bar must stop at 0 instead of going
    // negative.
    b.enemy->takeDamage(12);
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_TRUE(b.enemy->GetDead());
    EXPECT_EQ(b.enemy->healthBar->fillAmount(), 0);
    EXPECT_FALSE(b.enemy->canvas->enabled());
    EXPECT_FALSE(b.go().FindChild("shadow")->activeSelf());
    EXPECT_EQ(b.wave->GetNumberAliveEnemies(), 1);
    EXPECT_GT(b.knight().exp, expBefore);

    EXPECT_EQ(Count(b.log, "Skull"), 1);
    EXPECT_EQ(Count(b.log, "SilverCoin"), 2);
    EXPECT_EQ(Count(b.log, "GoldenCoin"), 0);
    EXPECT_EQ(Count(b.log, "Diamond"), 1);
    for (const Spawned& s : b.log)
        if (s.tag == "Skull" || s.tag == "SilverCoin" || s.tag == "Diamond") {
            // Drops appear where the body lies, without the height that the damage digits are
            // given.
            EXPECT_NEAR(s.position.x, at.x, 1e-5f) << s.tag;
            EXPECT_NEAR(s.position.y, at.y, 1e-5f) << s.tag;
        }

    // The body lies still and takes no more blows or poison.
    const std::size_t spawned = b.log.size();
    // Takes the body past the hit window, so the ignored blow below is down to its death. The 1.5
    // s after the dose would be enough for a tick at 1 s.
    b.scene->RunSeconds(0.5f);
    b.enemy->takeDamage(12);
    b.enemy->ReceivePoision(3, 3);
    b.scene->RunSeconds(1.5f);
    EXPECT_EQ(b.log.size(), spawned);
    EXPECT_FLOAT_EQ(b.pos().x, at.x);
    EXPECT_EQ(b.wave->GetNumberAliveEnemies(), 1);

    b.scene->RunUntil([&] { return eng::Time::time() >= blow + 4.2f; });
    EXPECT_TRUE(b.go().activeSelf());
    b.scene->RunSeconds(0.1f);
    EXPECT_FALSE(b.go().activeSelf());
    b.scene->RunSeconds(1);
    EXPECT_FALSE(b.go().activeSelf()) << "enemies are not pooled: it stays hidden";
}

TEST(EnemyDeath, AnEnemyOutsideAnyWaveStillDiesAndDrops) {
    EnemySpec setup;
    setup.position = {-15, 0, 0};
    // A list shorter than three entries is allowed: here there is no entry for diamonds.
    setup.coins = {0, 3};
    Battle b(setup, {}, false);
    b.enemy->takeDamage(100);
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_EQ(Count(b.log, "GoldenCoin"), 3);
    EXPECT_EQ(Count(b.log, "Skull"), 1);
    b.scene->RunSeconds(4.3f);
    EXPECT_FALSE(b.go().activeSelf());
}

TEST(EnemyDeath, TheLastEnemyOfAWaveBeatsIt) {
    EnemySpec setup;
    setup.position = {-15, 0, 0};
    Battle b(setup);
    b.enemy->takeDamage(100);
    // The wave counts as beaten only once its distant second member has died too.
    b.other->takeDamage(100);
    EXPECT_EQ(b.wave->GetNumberAliveEnemies(), 0);
    EXPECT_TRUE(b.wave->GetIsWageDefeated());
}

// ---------------------------------------------------------------- poison and slow-down

TEST(EnemyPoison, ThreeSecondsTickTwiceASecondDoseIsIgnoredAndNothingInterrupts) {
    EnemySpec setup;
    setup.position = {-15, 0, 0};
    setup.health = 100;
    Battle b(setup);
    const float t0 = eng::Time::time();
    // A dose of 3 s ticks after 1 s and 2 s, and the third second just ends it: 100, 95, 90.
    b.enemy->ReceivePoision(5, 3);
    EXPECT_TRUE(b.enemy->isPoisoned);
    b.scene->RunSeconds(0.5f);
    b.enemy->ReceivePoision(20, 10);  // ignored: no stacking, no refresh

    b.scene->RunUntil([&] { return eng::Time::time() >= t0 + 0.95f; });
    EXPECT_FLOAT_EQ(b.enemy->health, 100);
    b.scene->RunSeconds(0.1f);
    EXPECT_FLOAT_EQ(b.enemy->health, 95);
    EXPECT_FLOAT_EQ(b.enemy->healthBar->fillAmount(), 0.95f);
    EXPECT_EQ(Count(b.log, "Number5"), 1);
    b.scene->RunSeconds(1);
    EXPECT_FLOAT_EQ(b.enemy->health, 90);
    b.scene->RunSeconds(2);
    EXPECT_FLOAT_EQ(b.enemy->health, 90) << "the third second ends the poison";
    EXPECT_FALSE(b.enemy->isPoisoned);
    // Still the value from the start, so a tick does not open a hit window that would shield the
    // enemy from the next blow.
    EXPECT_EQ(b.enemy->lastCollideTime, 0) << "poison ignores the hit window";
    EXPECT_FALSE(b.enemy->isHurt);

    // A fresh dose after the first has ended takes.
    b.enemy->ReceivePoision(4, 2);
    b.scene->RunSeconds(1.05f);
    EXPECT_FLOAT_EQ(b.enemy->health, 86);
}

TEST(EnemyPoison, APoisonDeathDropsCoinsReportsButShowsNoSkull) {
    EnemySpec setup;
    setup.position = {-15, 0, 0};
    setup.health = 10;
    setup.coins = {1};
    Battle b(setup);
    // Ticks of 6 take 10 health to 4 and then below zero, so the second one, 2 s in, kills.
    b.enemy->ReceivePoision(6, 5);
    b.scene->RunSeconds(2.05f);
    EXPECT_TRUE(b.enemy->isDead);
    EXPECT_TRUE(b.anim().GetBool("isDead"));
    EXPECT_TRUE(b.anim().GetBool("isHurt"));
    EXPECT_FALSE(b.enemy->canvas->enabled());
    EXPECT_EQ(Count(b.log, "SilverCoin"), 1);
    EXPECT_EQ(Count(b.log, "Skull"), 0);
    EXPECT_EQ(b.wave->GetNumberAliveEnemies(), 1);
    EXPECT_TRUE(b.enemy->isPoisoned) << "the sequence stops without clearing its flag";
    // The dose was meant to last 5 s. Waiting past that shows that it stops with the death and the
    // coin is not dropped again.
    b.scene->RunSeconds(3);
    EXPECT_EQ(Count(b.log, "SilverCoin"), 1);
    // About 4.35 s after the deadly tick, past the 4.25 s that a body stays.
    b.scene->RunSeconds(1.3f);
    EXPECT_FALSE(b.go().activeSelf());
}

TEST(EnemySlow, ASlowedEnemyRecoversToItsSceneSpeedNotItsAdjustedOne) {
    // Find an enemy whose start adjusted a scene speed of 2.0 up to 2.2.
    std::unique_ptr<Battle> b;
    for (std::uint64_t seed = 1; seed < 60 && !b; ++seed) {
        EnemySpec setup;
        setup.position = {-15, 0, 0};
        setup.speed = 2;
        auto candidate = std::make_unique<Battle>(setup, FieldSpec{}, false, seed);
        // Moving the pointer leaves the Battle itself in place, so the pools' pointer to its log
        // stays good.
        if (std::fabs(candidate->enemy->speed - 2.2f) < 1e-5f) b = std::move(candidate);
    }
    ASSERT_TRUE(b);
    // Takes off 30 per cent for 1 s: 2.2 x 0.7 = 1.54. Had the second call been added on top, the
    // speed would drop to about 0.15.
    b->enemy->ReceiveSlowDown(0.3f, 1);
    EXPECT_TRUE(b->enemy->isSlowDowned);
    EXPECT_NEAR(b->enemy->speed, 2.2f * 0.7f, 1e-5f);
    b->enemy->ReceiveSlowDown(0.9f, 5);  // ignored while the first lasts
    EXPECT_NEAR(b->enemy->speed, 1.54f, 1e-5f);

    const float x = b->pos().x;
    b->scene->RunSeconds(0.5f);
    EXPECT_NEAR(b->pos().x - x, 1.54f * 0.5f, 2e-3f);
    b->scene->RunSeconds(0.55f);
    EXPECT_FALSE(b->enemy->isSlowDowned);
    // Recovery goes back to startSpeed, so the 0.2 gained from the spread at the start is lost
    // after a slow-down.
    EXPECT_FLOAT_EQ(b->enemy->speed, 2.0f);
}
