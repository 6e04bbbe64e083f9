// The back cannon, its balls and their bursts, with real bodies and triggers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/knight/SkillTestScene.h"

namespace skill_test {
namespace {

using Names = std::vector<std::string>;

constexpr float kStep = eng::Time::kFixedSeconds;

// An impulse changes a body's velocity by force over mass: a forceX of 6 on a mass of 2 gives a
// speed of 3. The result carries no side; the caller supplies the sign.
float ImpulseSpeed(const CannonBallController& ball) { return ball.forceX / ball.rigidBody->mass(); }

// ---- The arm -----------------------------------------------------------------------------------

TEST_F(SkillTest, TheArmFiresOneBallFromTheMuzzleMirroredToTheKnightsSide) {
    for (bool right : {false, true}) {
        Build();
        right ? FaceRight() : FaceLeft();
        // The arm starts hidden, so it is switched on and given a frame before it is asked to
        // shoot.
        k_->backArm->SetActive(true);
        Frames(1);
        const float t0 = Now();
        cannon_->ProcessShoot();
        EXPECT_TRUE(armAnim_->GetBool("isShooting"));
        ASSERT_TRUE(RunUntil([&] { return ActiveCount("CannonBall") > 0; }, 30));
        // The ball is seen only at the end of a frame, so the measured delay may be off by a
        // frame; the margin is a frame and a half.
        EXPECT_NEAR(Now() - t0, BackCannonController::kShootDelay, 1.5f / 60);
        eng::GameObject* ball = Last("CannonBall");
        EXPECT_EQ(ActiveCount("CannonBall"), 1);
        // The art faces left: facing left keeps the ball's own scale, facing right mirrors it.
        EXPECT_FLOAT_EQ(ball->transform().localScale().x,
                        (right ? -1 : 1) * CannonBallController::kRestScale);
        EXPECT_TRUE(armAnim_->GetBool("isShooting"));
        // The flag outlasts the shot and drops at kStopDelay, which is counted from the call to
        // ProcessShoot and not from the ball's appearance.
        ASSERT_TRUE(RunUntil([&] { return !armAnim_->GetBool("isShooting"); }, 30));
        EXPECT_NEAR(Now() - t0, BackCannonController::kStopDelay, 1.5f / 60);
        EXPECT_EQ(ActiveCount("CannonBall"), 1);
        // The muzzle turns with him, and the ball flies off on its side, away from him.
        const float side = cannon_->shootPos->position().x > k_->transform().position().x ? 1.0f : -1.0f;
        EXPECT_EQ(side > 0, right);
        const float vx = ball->GetComponent<eng::Rigidbody2D>()->velocity().x;
        EXPECT_NEAR(vx, side * ImpulseSpeed(*ball->GetComponent<CannonBallController>()), 1e-3f);
        EXPECT_EQ(ball->transform().position().x > 0, right);
    }
}

TEST_F(SkillTest, ActiveCannonShowsTheArmAtRest) {
    Build();
    EXPECT_FALSE(k_->backArm->activeSelf());
    // Raised by hand first, so that reading false afterwards shows ActiveCannon cleared it.
    armAnim_->SetBool("isShooting", true);
    cannon_->ActiveCannon();
    EXPECT_TRUE(k_->backArm->activeSelf());
    EXPECT_FALSE(armAnim_->GetBool("isShooting"));
}

// ---- The ball ----------------------------------------------------------------------------------

TEST_F(SkillTest, ABallLeavesAwayFromTheKnightWithASpinOfOneStepsTorque) {
    struct Case {
        // The side comes from the ball's x against the knight's. A ball exactly at the knight's x
        // goes left, so going right takes a strictly greater x.
        float x;
        float sign;
    } cases[] = {{1.5f, 1}, {-1.5f, -1}, {-0.01f, -1}, {kKnightX, -1}};
    for (const Case& c : cases) {
        Build();
        eng::GameObject* ball = Spawn("CannonBall", {c.x, 3, 0});
        ASSERT_TRUE(ball);
        auto& cb = *ball->GetComponent<CannonBallController>();
        ASSERT_EQ(cb.rigidBody, ball->GetComponent<eng::Rigidbody2D>());
        // A twin body given one step's worth of the torque as an angular impulse spins alike.
        eng::GameObject& twin = scene().CreateObject("Twin");
        twin.transform().SetPosition({c.x, -3, 0});
        // How fast an impulse spins a body depends on its moment of inertia, so the twin needs the
        // ball's scale and mass as well as its circle. A change to any of these on the ball has to
        // be repeated here.
        twin.transform().SetLocalScale(ball->transform().localScale());
        auto& twinBody = twin.AddComponent<eng::Rigidbody2D>();
        twinBody.SetMass(ballMass_);
        twinBody.SetGravityScale(0);
        twin.AddComponent<eng::CircleCollider2D>(0.25f).SetTrigger(true);
        // A torque acting for one step adds torque * step of angular impulse: 50 over 0.02 s would
        // be 1.
        twinBody.AddTorque(cb.torque * kStep, eng::ForceMode2D::Impulse);
        Frames(6);
        const eng::Vec2 v = cb.rigidBody->velocity();
        EXPECT_NEAR(v.x, c.sign * cb.forceX / ballMass_, 1e-4f) << c.x;
        EXPECT_NEAR(v.y, cb.forceY / ballMass_, 1e-4f) << c.x;
        const float spin = cb.rigidBody->angularVelocity();
        // The comparison below allows an error in proportion to the spin, and two bodies at rest
        // would pass it. This makes sure that the ball really turns.
        EXPECT_GT(std::abs(spin), 1) << c.x;
        EXPECT_NEAR(spin, twinBody.angularVelocity(), std::abs(spin) * 1e-3f) << c.x;
    }
}

TEST_F(SkillTest, AReusedBallStartsFromRest) {
    Build();
    eng::GameObject* first = Spawn("CannonBall", {1, 3, 0});
    Seconds(0.5f);
    first->GetComponent<CannonBallController>()->Deactive();
    // Round the pool until the first ball comes up again.
    eng::GameObject* again = nullptr;
    // With a pool of three, the first ball is followed by the second, the third and then the first
    // again, so as many further spawns as the pool has balls end on the first one.
    for (std::size_t i = 1; i <= Pool("CannonBall").size(); ++i) again = Spawn("CannonBall", {1, 3, 0});
    ASSERT_EQ(again, first);
    Frames(3);
    const auto& cb = *again->GetComponent<CannonBallController>();
    // Exactly one launch's worth of speed. Velocity kept from the earlier flight would add to the
    // new impulse and give about twice this.
    EXPECT_NEAR(cb.rigidBody->velocity().x, cb.forceX / ballMass_, 1e-4f);
    EXPECT_NEAR(cb.rigidBody->velocity().y, cb.forceY / ballMass_, 1e-4f);
}

TEST_F(SkillTest, ABallThatMeetsNoEnemyGoesAfterSixSecondsAtRestSize) {
    Build({[&](eng::Scene& s) {
        AddBox(s, "Plank", "Wood", {3, 0});
        AddBox(s, "Castle", "Castle", {4, 0});
    }});
    const float t0 = Now();
    eng::GameObject* ball = Spawn("CannonBall", {1, 3, 0}, -1);
    ASSERT_TRUE(ball);
    Seconds(5.9f);
    EXPECT_TRUE(ball->activeSelf());
    EXPECT_GT(ball->transform().position().x, 5) << "through the wood and the castle";
    ASSERT_TRUE(RunUntil([&] { return !ball->activeSelf(); }, 20));
    EXPECT_NEAR(Now() - t0, CannonBallController::kLifeSeconds, 1.5f / 60);
    // The ball was spawned with a mirrored x scale, so a positive kRestScale in x shows that the
    // mirroring is undone when its time runs out.
    EXPECT_EQ(ball->transform().localScale(),
              (eng::Vec3{CannonBallController::kRestScale, CannonBallController::kRestScale, 1}));
    // Running out of time is a quiet end: no burst, no sound and no marks, even though the scene
    // holds wood and the castle.
    EXPECT_EQ(ActiveCount("BallExplosion"), 0);
    EXPECT_EQ(sound_->Count("explosionSound"), 0);
    EXPECT_TRUE(Marks().empty());
}

TEST_F(SkillTest, ABallFliesThroughWoodAndBurstsAtTheFirstEnemy) {
    MeleeController *e = nullptr, *far = nullptr;
    Build({[&](eng::Scene& s) {
               AddBox(s, "Castle", "Castle", {2.5f, 0});
               AddBox(s, "Plank", "Wood", {4.6f, 0});
               e = &AddEnemy(s, {6, 0}, 200, "Near");
               far = &AddEnemy(s, {9, 0}, 200, "Far");
           },
           1});  // its arc falls onto the near enemy
    // The burst deals 15 * 1.7 = 25.5, made whole as 26, which is the loss expected of the near
    // enemy below.
    Profile().damage = 15;
    eng::GameObject* ball = Spawn("CannonBall", {1, 1, 0}, -1);
    const float scale = ball->transform().localScale().x;
    ASSERT_TRUE(RunUntil([&] { return !ball->activeSelf(); }, 120));
    // Hidden as it was when it burst.
    EXPECT_EQ(ball->transform().localScale().x, scale);
    ASSERT_EQ(ActiveCount("BallExplosion"), 1);
    eng::GameObject* burst = Last("BallExplosion");
    const eng::Vec3 at = burst->transform().position();
    EXPECT_GT(at.x, 5.0f) << "not at the wood";
    // The enemy's centre is at 6 and the plank's at 4.6, so a burst between 5 and 5.5 lies on the
    // enemy's near side and past the middle of the wood.
    EXPECT_LE(at.x, 5.5f);
    EXPECT_NEAR(at.x, ball->transform().position().x, 1e-5f);
    EXPECT_EQ(burst->transform().localScale().x, 1);
    EXPECT_EQ(sound_->Count("explosionSound"), 1);
    Frames(3);
    // The burst reaches back over the wood it flew through.
    EXPECT_EQ(e->health, 200 - 26);
    EXPECT_EQ(far->health, 200);
    Names marks = Marks();
    // Sorted because the order in which the burst meets the enemy and the plank is not part of
    // what is tested.
    std::sort(marks.begin(), marks.end());
    EXPECT_EQ(marks, (Names{"Hit", "WoodDust"}));
}

// ---- The burst ---------------------------------------------------------------------------------

TEST_F(SkillTest, TheBurstDealsTheSwordDamageTimesOnePointSevenMadeWhole) {
    struct Case {
        // The pairs pin down the rounding, with ties going to even: 25.5 becomes 26 but 42.5
        // becomes 42. 20.4 goes down to 20, and 17 is already whole.
        float damage;
        float burst;
    } cases[] = {{15, 26}, {25, 42}, {12, 20}, {10, 17}};
    for (const Case& c : cases) {
        MeleeController* e = nullptr;
        Build({[&](eng::Scene& s) { e = &AddEnemy(s, {3, 0}, 500); }});
        // Set before the spawn, because the burst's damage is read straight after it, with no
        // frame in between.
        Profile().damage = c.damage;
        eng::GameObject* burst = Spawn("BallExplosion", {3, 1, 0});
        EXPECT_EQ(burst->GetComponent<CannonExplosionController>()->damage, c.burst) << c.damage;
        Frames(2);
        EXPECT_EQ(e->health, 500 - c.burst) << c.damage;
        EXPECT_EQ(Marks(), (Names{"Hit"}));
    }
}

TEST_F(SkillTest, TheBurstStrikesEachEnemyInsideOnceDuringItsFirstHalfSecond) {
    MeleeController *inside = nullptr, *early = nullptr, *late = nullptr;
    Build({[&](eng::Scene& s) {
        inside = &AddEnemy(s, {3, 0}, 500, "Inside");
        early = &AddEnemy(s, {-10, 0}, 500, "Early");
        late = &AddEnemy(s, {-12, 0}, 500, "Late");
    }});
    Profile().damage = 10;
    const float t0 = Now();
    eng::GameObject* burst = Spawn("BallExplosion", {3, 1, 0});
    Seconds(0.3f);
    // Brought in 0.3 s after the burst, while it still hurts, so entering late costs as much as
    // standing there from the start: 500 - 17 = 483.
    MoveTo(*early, 3.5f);
    Frames(3);
    EXPECT_EQ(early->health, 483);
    // Waits just past the end of the hurting time. The burst object stays active after that, so
    // `late` walks into one that is still there but must no longer strike.
    ASSERT_TRUE(RunUntil([&] { return Now() > t0 + CannonExplosionController::kHurtSeconds + 0.05f; }));
    EXPECT_EQ(inside->health, 483) << "struck once however long it stood there";
    MoveTo(*late, 2.5f);
    Frames(6);
    EXPECT_EQ(late->health, 500);
    EXPECT_TRUE(burst->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !burst->activeSelf(); }));
    EXPECT_NEAR(Now() - t0, CannonExplosionController::kLifeSeconds, 1.5f / 60);
    // One mark each for `inside` and `early`, and none for `late`.
    EXPECT_EQ(Marks(), (Names{"Hit", "Hit"}));
}

// ---- Arm to burst ------------------------------------------------------------------------------

TEST_F(SkillTest, AShotFromTheArmFallsOntoAnEnemyOnTheMuzzlesSide) {
    MeleeController* e = nullptr;
    // He faces left, and so does the muzzle.
    Build({[&](eng::Scene& s) { e = &AddEnemy(s, {-2.5f, 0}, 300); }, 1});
    // The burst deals 20 * 1.7 = 34, which leaves 300 - 34 = 266. The wait below ends at the first
    // loss of health, so this is the result of a single strike.
    Profile().damage = 20;
    k_->backArm->SetActive(true);
    Frames(1);
    cannon_->ProcessShoot();
    ASSERT_TRUE(RunUntil([&] { return e->health < 300; }, 120));
    EXPECT_EQ(e->health, 266);
    EXPECT_EQ(sound_->Count("explosionSound"), 1);
    EXPECT_EQ(ActiveCount("CannonBall"), 0);
}

}  // namespace
}  // namespace skill_test
