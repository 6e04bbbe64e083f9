/*
 * Checks how the knight starts up, runs, turns, jumps, lands and recovers, and how the displays
 * and covers follow. Tests hold or release buttons through the handlers on `k_`, advance whole
 * frames and compare the distance covered with `kStep` per frame. Changes made directly to his
 * fields or to the ground's tag create states that would be slow to reach by play. The last test
 * repeats the basic moves through the UI input, where a press stays down until it is released.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ScriptedInput.h"
#include "tests/game/knight/KnightTestScene.h"

namespace knight_test {
namespace {

constexpr float kStep = 2.7f / 60;  // default running speed over one frame

TEST_F(KnightTest, StartCopiesTheProfileAndShowsItsDisplays) {
    Build();
    const KnightInfosController& p = Profile();
    EXPECT_EQ(k_->startHealth, p.health);
    EXPECT_EQ(k_->health, 70);
    EXPECT_EQ(k_->recoverHealth, p.healthRecoverAmount);
    EXPECT_EQ(k_->recoverHealthDuration, 1.85f);
    EXPECT_EQ(k_->startEnergy, 10);
    // No frame is run in this test, so these values and texts are in place as soon as `Build`
    // returns.
    EXPECT_EQ(k_->energy, 10);
    EXPECT_EQ(k_->recoverEnergyDuration, 2.5f);
    EXPECT_EQ(k_->speed, 2.7f);
    EXPECT_EQ(k_->levelExp, 50);
    EXPECT_EQ(k_->totalCombo, 2);
    EXPECT_EQ(k_->jumpForce, 6.5f);
    EXPECT_EQ(k_->speedBoostDuration, p.speedBoostDuration);
    EXPECT_TRUE(k_->isUsingWings && k_->canBeHurted && k_->canMove && k_->isGrounded);
    EXPECT_FALSE(k_->isFacingRight || k_->isDead || k_->isAttacking || k_->isButtonMoveLeftPressed);

    EXPECT_EQ(k_->txtHealth->text(), "70/70");
    EXPECT_EQ(k_->txtEnergy->text(), "10/10");
    EXPECT_EQ(k_->txtLevel->text(), "1");
    EXPECT_EQ(k_->expBar->fillAmount(), 0);
    EXPECT_TRUE(k_->swordTrail->activeSelf());
    // The scene's scale stands: facing left.
    EXPECT_EQ(ScaleX(), 0.55f);
    // Exactly one sword child is active. SWORDn is child n - 1, as the SWORD3, SWORD5 and SWORD8
    // cases in this file show.
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(k_->swords->GetChild(i).activeSelf(), i == 0) << i;
}

TEST_F(KnightTest, StartShowsTheEquippedSwordAndTheExperienceBar) {
    // A negative `fill` means the expected value is worked out as `exp` / `currentLevelExp`. At
    // level 50 the bar must read 0 even with 1000 experience.
    struct Case {
        int level;
        float exp;
        const char* sword;
        float fill;  // 0 at the top level whatever exp holds
        std::size_t child;
    } cases[] = {{5, 20, "SWORD3", -1, 2}, {50, 1000, "SWORD8", 0, 7}};
    for (const Case& c : cases) {
        Build(KnightOptions().Profile([c](KnightInfosController& p) {
            p.level = c.level;
            p.exp = c.exp;
            p.sword = c.sword;
        }));
        const float fill = c.fill < 0 ? c.exp / Profile().currentLevelExp : c.fill;
        EXPECT_FLOAT_EQ(k_->expBar->fillAmount(), fill) << c.sword;
        EXPECT_EQ(k_->txtLevel->text(), std::to_string(c.level));
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(k_->swords->GetChild(i).activeSelf(), i == c.child);
    }
}

TEST_F(KnightTest, HeldMoveButtonsRunAndFace) {
    // Each row starts from a newly built knight facing left, so "none" keeps the scale 0.55. The
    // "both" row presses right last, and left still wins.
    struct Case {
        const char* what;
        bool left, right;
        float dx;  // per frame
        float scaleX;
        bool facingRight;
    } cases[] = {
        {"right", false, true, kStep, -0.55f, true},
        {"left", true, false, -kStep, 0.55f, false},
        {"both: left wins", true, true, -kStep, 0.55f, false},
        {"none", false, false, 0, 0.55f, false},
    };
    for (const Case& c : cases) {
        Build();
        Settle();
        const float x0 = X();
        if (c.left) k_->OnButtonMoveLeftPressed();
        if (c.right) k_->OnButtonMoveRightPressed();
        Frames(60);
        // Sixty frames of 0.045 make 2.7, one second's run, with no frames lost to speeding up.
        EXPECT_NEAR(X() - x0, 60 * c.dx, 1e-3f) << c.what;
        EXPECT_EQ(ScaleX(), c.scaleX) << c.what;
        EXPECT_EQ(k_->isFacingRight, c.facingRight) << c.what;
        EXPECT_EQ(k_->isRunning, c.left || c.right) << c.what;
        EXPECT_EQ(k_->anim->GetBool("isRunning"), c.left || c.right) << c.what;
    }
}

TEST_F(KnightTest, ReleasingTheFacingButtonStopsAtOnce) {
    Build();
    Settle();
    // Both held, then the right one let go first: still running left.
    k_->OnButtonMoveRightPressed();
    k_->OnButtonMoveLeftPressed();
    Frames(5);
    // The button let go isn't the one he is facing, so the run must go on.
    k_->OnButtonMoveRightUnPressed();
    Frames(5);
    EXPECT_TRUE(k_->isRunning);
    EXPECT_FALSE(k_->isFacingRight);
    // Letting go of the facing button stops him in the very next frame.
    k_->OnButtonMoveLeftUnPressed();
    // Read before the next frame, so one more step after the release would show up below.
    const float x = X();
    Frames(1);
    EXPECT_FALSE(k_->isRunning);
    EXPECT_FALSE(k_->anim->GetBool("isRunning"));
    Frames(30);
    EXPECT_NEAR(X(), x, 1e-4f);

    // Right held, left tapped and let go: he faces left only while it is held, then the
    // right button turns him back and he runs on.
    k_->OnButtonMoveRightPressed();
    Frames(3);
    k_->OnButtonMoveLeftPressed();
    Frames(3);
    EXPECT_FALSE(k_->isFacingRight);
    k_->OnButtonMoveLeftUnPressed();
    const float x2 = X();
    Frames(10);
    EXPECT_TRUE(k_->isFacingRight);
    // Ten full steps in ten frames: turning back to the right costs no frame.
    EXPECT_NEAR(X() - x2, 10 * kStep, 1e-3f);

    k_->StopMoving();
    EXPECT_FALSE(k_->isButtonMoveLeftPressed || k_->isButtonMoveRightPressed);
    Frames(1);
    EXPECT_FALSE(k_->isRunning);
}

TEST_F(KnightTest, TheFieldLimitStopsTheRunButNotTheTurn) {
    // One step of 0.045 from 0.98 ends at 1.025, already past the limit, and the next one is
    // refused.
    Build(KnightOptions().Limit(1).StartX(0.98f));
    Settle();
    k_->OnButtonMoveRightPressed();
    Frames(60);
    // Tested before the step, so the last step may end a little past the limit.
    EXPECT_GE(X(), 1.0f);
    EXPECT_LT(X(), 1.0f + kStep + 1e-4f);
    const float atLimit = X();
    Frames(10);
    // Exact equality, since he must not creep on while the button is held.
    EXPECT_EQ(X(), atLimit);
    k_->OnButtonMoveRightUnPressed();
    k_->OnButtonMoveLeftPressed();
    Frames(10);
    EXPECT_EQ(ScaleX(), 0.55f);
    // The limit blocks only the way out. From beyond it he can run back at full speed from the
    // first frame.
    EXPECT_NEAR(X(), atLimit - 10 * kStep, 1e-3f);
    // And the left limit alike.
    Frames(120);
    // The 120 frames could cover 5.4, far more than the distance to the left limit, so he is sure
    // to have been stopped there.
    EXPECT_LE(X(), -1.0f);
    EXPECT_GT(X(), -1.0f - kStep - 1e-4f);
}

TEST_F(KnightTest, JumpCrouchesThenGlidesAndLandsOnTheGround) {
    Build();
    Settle();
    const eng::Vec3 p0 = k_->transform().position();
    k_->OnButtonJumpPressed();
    EXPECT_TRUE(k_->isJumping);
    EXPECT_FALSE(k_->canMove);
    EXPECT_TRUE(k_->anim->GetBool("isJumping"));
    // The bats appear with the press, at the spot where he crouches, not at the lift-off.
    ASSERT_EQ(Count("Bats"), 1);
    EXPECT_NEAR(Last("Bats")->position.x, p0.x, 1e-4f);
    EXPECT_NEAR(Last("Bats")->position.y, p0.y, 1e-4f);
    EXPECT_EQ(Last("Bats")->scaleX, 1);

    // Still crouching just before the lift-off.
    const float pressed = Time();
    ASSERT_TRUE(RunUntil([&] { return !k_->isGrounded; }));
    // The crouch lasts 0.215 s, and the lift-off can come up to a frame late.
    EXPECT_NEAR(Time() - pressed, 0.215f, 1.0f / 60 + 1e-4f);
    EXPECT_TRUE(k_->canMove);
    EXPECT_FALSE(k_->shadow->activeSelf());
    EXPECT_FALSE(k_->wingAnim->GetBool("isGrounded"));
    EXPECT_TRUE(k_->wingAnim->GetBool("isFlying"));
    EXPECT_FLOAT_EQ(k_->rigidBody->gravityScale(), 0.4f);
    Frames(2);
    // An impulse of 6.5 on his body.
    const float rise = 6.5f / k_->rigidBody->mass();
    // Two frames at 0.4 of normal gravity take about 0.13 off the rising speed, which the
    // tolerance of 0.2 covers.
    EXPECT_NEAR(k_->rigidBody->velocity().y, rise, 0.2f);
    EXPECT_TRUE(k_->isJumping);

    // He steers in the air.
    k_->OnButtonMoveRightPressed();
    Frames(30);
    k_->OnButtonMoveRightUnPressed();
    // One step fewer than the 30 frames held, to leave room for a frame of lag: 29 x 0.045 =
    // 1.305.
    EXPECT_GT(X(), p0.x + 29 * kStep);

    // Rising keeps isJumping; the fall clears it.
    ASSERT_TRUE(RunUntil([&] { return !k_->isJumping; }));
    // `isJumping` ends when he is really falling, at -0.01 or faster, not at the top where the
    // speed is near 0.
    EXPECT_LE(k_->rigidBody->velocity().y, -0.01f);
    EXPECT_FALSE(k_->anim->GetBool("isJumping"));
    EXPECT_FALSE(k_->isGrounded);

    // Worked out from the press instead of taken from the frame on which the lift-off was seen.
    const float liftOff = pressed + 0.215f;
    ASSERT_TRUE(RunUntil([&] { return k_->isGrounded; }));
    // 2 x rise / (9.81 x 0.4) s: a slow glide, far longer than a jump at full gravity.
    EXPECT_NEAR(Time() - liftOff, 2 * rise / (9.81f * 0.4f), 0.25f);
    EXPECT_EQ(k_->rigidBody->gravityScale(), 1);
    EXPECT_TRUE(k_->shadow->activeSelf());
    EXPECT_TRUE(k_->wingAnim->GetBool("isGrounded"));
    EXPECT_FALSE(k_->wingAnim->GetBool("isFlying"));
    ASSERT_EQ(Count("Smoke"), 1);
    const eng::Vec3 landed = k_->transform().position();
    EXPECT_NEAR(Last("Smoke")->position.x, landed.x, 0.05f);
    // The smoke appears 0.6 below his own position and on depth 0, whatever his depth is.
    EXPECT_NEAR(Last("Smoke")->position.y, landed.y - 0.6f, 0.05f);
    EXPECT_EQ(Last("Smoke")->position.z, 0);
}

TEST_F(KnightTest, JumpPressesAreRefusedUntilGroundedAndIdle) {
    Build();
    Settle();
    k_->OnButtonJumpPressed();
    k_->OnButtonJumpPressed();  // crouching: isJumping
    EXPECT_EQ(Count("Bats"), 1);
    // Well past the 0.215 s crouch, so the next press finds him in the air.
    Seconds(0.5f);
    k_->OnButtonJumpPressed();  // airborne
    EXPECT_EQ(Count("Bats"), 1);
    ASSERT_TRUE(RunUntil([&] { return k_->isGrounded; }));
    Settle();
    k_->OnButtonAttackPressed();
    Frames(2);
    ASSERT_TRUE(k_->isAttacking);
    k_->OnButtonJumpPressed();  // during an attack
    EXPECT_EQ(Count("Bats"), 1);
    EXPECT_FALSE(k_->isJumping);
    ASSERT_TRUE(RunUntil([&] { return !k_->isAttacking; }));
    k_->OnButtonJumpPressed();  // landed and idle again
    EXPECT_EQ(Count("Bats"), 2);
    EXPECT_TRUE(k_->isJumping);
}

TEST_F(KnightTest, TheKingdomHasNoJumpOrLandingEffects) {
    Build(KnightOptions().Level(0));
    Settle();
    k_->OnButtonJumpPressed();
    ASSERT_TRUE(RunUntil([&] { return !k_->isGrounded; }));
    ASSERT_TRUE(RunUntil([&] { return k_->isGrounded; }));
    EXPECT_EQ(Count("Bats"), 0);
    EXPECT_EQ(Count("Smoke"), 0);
    // The missing effects must not take the rest of the landing with them: normal gravity still
    // comes back.
    EXPECT_EQ(k_->rigidBody->gravityScale(), 1);
}

TEST_F(KnightTest, OnlyTheGroundLands) {
    Build();
    Settle();
    // The airborne state is set by hand, without a jump, so landing is tested apart from the
    // lift-off.
    k_->isGrounded = false;
    k_->rigidBody->SetGravityScale(0.4f);
    // A solid box that is not "Ground" under the knight.
    ground_->SetTag("Untagged");
    // He is lifted and falls back on the same box. Two seconds give him ample time to touch it.
    k_->transform().SetPosition({0, 1.5f, 0});
    Seconds(2);
    EXPECT_FALSE(k_->isGrounded);
    EXPECT_EQ(Count("Smoke"), 0);
    ground_->SetTag("Ground");
    // Raised once more, so that he meets the box anew now that it carries the tag.
    k_->transform().SetPosition({0, 1.0f, 0});
    ASSERT_TRUE(RunUntil([&] { return k_->isGrounded; }, 240));
    EXPECT_EQ(Count("Smoke"), 1);
}

TEST_F(KnightTest, HealthAndEnergyRecoverOnTheirTicks) {
    Build();
    Settle();
    // Full: nothing happens and no tick is scheduled.
    EXPECT_EQ(k_->recoverHealthTime, 0);
    k_->health = 65;
    k_->energy = 5;
    Frames(1);
    const float t0 = Time();
    EXPECT_EQ(k_->health, 66);
    EXPECT_EQ(k_->energy, 6);
    EXPECT_EQ(k_->txtHealth->text(), "66/70");
    EXPECT_FLOAT_EQ(k_->healthBar->fillAmount(), 66.0f / 70);
    // On recovery the follow bar moves together with the health bar and doesn't trail behind.
    EXPECT_FLOAT_EQ(k_->followHealthBar->fillAmount(), 66.0f / 70);
    EXPECT_EQ(k_->txtEnergy->text(), "6/10");
    EXPECT_FLOAT_EQ(k_->energyBar->fillAmount(), 0.6f);
    // Next ticks after 1.85 s (health) and 2.5 s (energy).
    ASSERT_TRUE(RunUntil([&] { return k_->health == 67; }));
    EXPECT_NEAR(Time() - t0, 1.85f, 1.0f / 60 + 1e-4f);
    // The two timers are separate: the health tick at 1.85 s leaves the energy waiting for its own
    // at 2.5 s.
    EXPECT_EQ(k_->energy, 6);
    ASSERT_TRUE(RunUntil([&] { return k_->energy == 7; }));
    EXPECT_NEAR(Time() - t0, 2.5f, 1.0f / 60 + 1e-4f);

    // Never above the maximum.
    k_->recoverHealth = 3;
    k_->health = 69;
    // Makes a tick due on the next frame. 69 + 3 would be 72, and the result must stop at 70.
    k_->recoverHealthTime = 0;
    Frames(1);
    EXPECT_EQ(k_->health, 70);
    EXPECT_EQ(k_->txtHealth->text(), "70/70");
}

TEST_F(KnightTest, CoolDownCoversDrainByFramesNotSeconds) {
    // At half speed the game clock advances half as far per frame. Equal results for both scales
    // show that the covers don't use it.
    for (float timeScale : {1.0f, 0.5f}) {
        Build();
        Settle();
        eng::Time::SetTimeScale(timeScale);
        k_->OnButtonSkillPressed(1);
        ASSERT_TRUE(k_->isSkill1Disable);
        EXPECT_TRUE(k_->btnSkill1Disable->gameObject().activeSelf());
        EXPECT_EQ(k_->btnSkill1Disable->fillAmount(), 1);
        Frames(100);
        // 0.0166 / cooldown (7 s) per frame.
        EXPECT_NEAR(k_->btnSkill1Disable->fillAmount(), 1 - 100 * 0.0166f / 7, 1e-4f) << timeScale;
        // 1 / (0.0166 / 7) = 421.7 frames, whatever the game time does meanwhile.
        int frames = 100;
        // Stops after 1000 frames in case the cover never clears, and the comparison below then
        // fails.
        while (k_->isSkill1Disable && frames < 1000) {
            Frames(1);
            ++frames;
        }
        EXPECT_EQ(frames, 422) << timeScale;
        EXPECT_FALSE(k_->btnSkill1Disable->gameObject().activeSelf());
    }
}

TEST_F(KnightTest, UpdateSpeedAndUpdateSwordFollowTheProfile) {
    Build();
    // The profile is changed after the start, when the knight already holds his own copy of the
    // speed. The update calls are what carry the new values over.
    Profile().speedLevel = 10;
    Profile().sword = "SWORD5";
    k_->UpdateSpeed();
    EXPECT_EQ(k_->speed, Profile().speed);
    // Guards against both sides having stayed at the old speed, which the equality above would
    // accept.
    EXPECT_GT(k_->speed, 2.7f);
    k_->UpdateSword();
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(k_->swords->GetChild(i).activeSelf(), i == 4);
}

// The wiring a player uses: hold-to-move buttons pressed through the UI input path.
TEST_F(KnightTest, ScriptedHoldOnTheMoveButtons) {
    Build();
    Settle();
    const float x0 = X();
    eng::ScriptedInput::Press("MoveRight");
    Frames(1);
    EXPECT_TRUE(k_->isButtonMoveRightPressed);
    Frames(29);
    // One frame plus 29: the press already moves him in the frame that delivers it, so all 30
    // steps of 0.045 count, 1.35 in all.
    EXPECT_NEAR(X() - x0, 30 * kStep, 1e-3f);
    eng::ScriptedInput::Release("MoveRight");
    Frames(1);
    EXPECT_FALSE(k_->isButtonMoveRightPressed);
    EXPECT_FALSE(k_->isRunning);

    // The left button is pressed by its widget instead of its name, to cover that route too.
    eng::ScriptedInput::PressWidget(*left_);
    Frames(10);
    EXPECT_FALSE(k_->isFacingRight);
    EXPECT_EQ(ScaleX(), 0.55f);
    eng::ScriptedInput::ReleaseWidget(*left_);
    Frames(1);
    EXPECT_FALSE(k_->isButtonMoveLeftPressed);

    eng::ScriptedInput::Tap("Jump");
    Frames(1);
    EXPECT_TRUE(k_->isJumping);
}

}  // namespace
}  // namespace knight_test
