/*
 * Plays the knight's fights frame by frame against a simulated scene: sword combos, skills,
 * boosts, the final skill, the wings and cannon switch, and their cooldowns. A typical test builds
 * and settles the scene, presses a button by calling its handler on `k_`, checks the flags set at
 * once, then advances frames and checks what follows later, such as spawned effects, elapsed times
 * and restored values. Attacks go through `PlayAttack`, which reads the animator state once per
 * frame and has to be called after a press has started the attack. One test sends taps through the
 * UI input instead, to show what a button's cover does.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Numbers.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/ScriptedInput.h"
#include "tests/game/knight/KnightTestScene.h"

namespace knight_test {
namespace {

// Gives the profile `owned` combo steps, the cap on how many swings a run of presses can play. The
// count is captured by value, because the lambda can outlive this call.
KnightOptions Combo(int owned) {
    return KnightOptions().Profile([owned](KnightInfosController& p) { p.comboAttack = owned; });
}

class KnightCombat : public KnightTest {
public:
    // Runs until the attack is over; returns the combo steps in the order they played.
    // `onStep(n)` is called once when step n becomes the current state.
    std::vector<int> PlayAttack(const std::function<void(int)>& onStep = {}) {
        std::vector<int> steps;
        // The cap of 600 frames, 10 s at 60 frames per second, turns an attack that never ends
        // into a failed comparison instead of a hang.
        for (int i = 0; i < 600; ++i) {
            const std::string s = State();
            // `rfind` with position 0 matches just at the start of the name, so this is a prefix
            // test.
            if (s.rfind("Sword-Attack", 0) == 0) {
                // The step is read from the last character, '3' - '0' = 3, so this holds for
                // single-digit steps.
                const int n = s.back() - '0';
                EXPECT_EQ(k_->GetComboCount(), n);
                // A step lasts many frames but is recorded only when the number changes, so 1, 1,
                // 1, 2, 2 gives {1, 2}.
                if (steps.empty() || steps.back() != n) {
                    steps.push_back(n);
                    if (onStep) onStep(n);
                }
            } else {
                // Outside the swings `GetComboCount()` reads 1, even while the raw `comboCount` is
                // 0.
                EXPECT_EQ(k_->GetComboCount(), 1);
            }
            // Checked before the next frame runs, so the caller sees the knight as he was when the
            // attack was found to be over. Requiring a recorded step keeps the loop going until
            // the animator has entered the first swing.
            if (!k_->isAttacking && !steps.empty()) break;
            Frames(1);
        }
        return steps;
    }
    // Turns him with a short press of a move button and leaves him standing. He also runs for the
    // frame in which the button is held, so positions should be read after this call.
    void FaceRight(bool right) {
        if (right)
            k_->OnButtonMoveRightPressed();
        else
            k_->OnButtonMoveLeftPressed();
        // The held button needs a frame to take effect; `StopMoving` straight after the press
        // would clear it before he had turned.
        Frames(1);
        k_->StopMoving();
        Frames(1);
    }
};

TEST_F(KnightCombat, ComboStepsFollowPressesAndOwnedSteps) {
    Build(Combo(3));
    Settle();
    // Five quick presses with three steps owned: steps 1 to 3, then the attack ends.
    for (int i = 0; i < 5; ++i) k_->OnButtonAttackPressed();
    // No frame has run since the presses, so these flags and the count are set by the handler
    // itself.
    EXPECT_TRUE(k_->isAttacking);
    EXPECT_FALSE(k_->canMove);
    // The raw count goes past the three owned steps. The cap shows in the steps played, not here.
    EXPECT_EQ(k_->comboCount, 5);
    EXPECT_EQ(PlayAttack(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(k_->comboCount, 0);
    EXPECT_TRUE(k_->canMove);
    EXPECT_FALSE(k_->anim->GetBool("isAttacking"));
    EXPECT_EQ(k_->anim->GetInteger("comboCount"), 0);

    // A press after the end starts a new attack from a count of 1: one step only.
    Frames(10);
    // If the old count had survived, this press would make it 6 and more than one step would play.
    k_->OnButtonAttackPressed();
    EXPECT_EQ(k_->comboCount, 1);
    EXPECT_EQ(PlayAttack(), (std::vector<int>{1}));
}

TEST_F(KnightCombat, OnePressPerStepCarriesTheComboOn) {
    Build(Combo(6));
    Settle();
    // This press pays for step 1, and those during steps 1, 2 and 3 pay for steps 2, 3 and 4. Step
    // 4 gets no press, so the combo ends there although six steps are owned.
    k_->OnButtonAttackPressed();
    // A press during each of the first three steps: four steps in all.
    auto steps = PlayAttack([&](int n) {
        if (n < 4) k_->OnButtonAttackPressed();
    });
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Count("BoomExplosion"), 0);
}

TEST_F(KnightCombat, PressesInTheAirCountTowardTheCombo) {
    struct Case {
        int owned;
        std::vector<int> steps;
    } cases[] = {{6, {1, 2, 3, 4}}, {2, {1, 2}}};
    // Three presses in the air and one on the ground make four. With six steps owned all four
    // play; with two owned the same presses stop at step 2.
    for (const Case& c : cases) {
        Build(Combo(c.owned));
        Settle();
        k_->OnButtonJumpPressed();
        ASSERT_TRUE(RunUntil([&] { return !k_->isGrounded; }));
        // In the air a press raises the count without starting an attack, and the count has to
        // last through the landing.
        for (int i = 0; i < 3; ++i) k_->OnButtonAttackPressed();
        EXPECT_FALSE(k_->isAttacking);
        EXPECT_EQ(k_->comboCount, 3);
        ASSERT_TRUE(RunUntil([&] { return k_->isGrounded; }));
        k_->OnButtonAttackPressed();
        EXPECT_EQ(k_->comboCount, 4);
        EXPECT_EQ(PlayAttack(), c.steps) << c.owned;
    }
}

TEST_F(KnightCombat, TheSixthStepSetsOffOneExplosion) {
    Build(Combo(6));
    Settle();
    for (int i = 0; i < 6; ++i) k_->OnButtonAttackPressed();
    // Set by the callback on the frame in which step 6 is first seen, the starting point for the
    // delay measured below.
    float sixth = -1;
    auto steps = PlayAttack([&](int n) {
        if (n == 6) sixth = Time();
    });
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(k_->isAttacking);
    ASSERT_TRUE(RunUntil([&] { return Count("BoomExplosion") > 0; }, 120));
    // The knight sees the new step on the frame after the animator enters it, and the call
    // lands on the first frame at or past its time.
    const float delay = Last("BoomExplosion")->time - sixth;
    EXPECT_GE(delay, 0.425f);
    // The upper bound is 0.425 + 0.0333 + 0.0001, about 0.458 s: two frames of lateness and a
    // little rounding.
    EXPECT_LE(delay, 0.425f + 2.0f / 60 + 1e-4f);
    const eng::Vec3 at = k_->skillPos5->position();
    EXPECT_NEAR(Last("BoomExplosion")->position.x, at.x, 0.05f);
    EXPECT_NEAR(Last("BoomExplosion")->position.y, at.y, 0.05f);
    // One more second would bring out a second explosion from the same step.
    Seconds(1);
    EXPECT_EQ(Count("BoomExplosion"), 1);
}

TEST_F(KnightCombat, AtMostOneExplosionEveryTwoSeconds) {
    Build(Combo(6));
    Settle();
    // His swings played three times as fast: two whole combos then fit in two seconds.
    k_->anim->SetSpeed(3);
    // `ASSERT_TRUE` returns from the function it stands in, so the lambda has to return void. A
    // failure there leaves this combo but not the test.
    auto fullCombo = [&] {
        // Waiting for "Idle" makes the six presses start a new combo instead of adding to the one
        // before.
        ASSERT_TRUE(RunUntil([&] { return State() == "Idle"; }, 60));
        for (int i = 0; i < 6; ++i) k_->OnButtonAttackPressed();
        EXPECT_EQ(PlayAttack(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    };
    // Two full combos in quick succession: the second sixth step comes within 2 s.
    fullCombo();
    fullCombo();
    // Longer than the 0.425 s between the sixth step and its explosion, so a second explosion
    // would have appeared by now.
    Seconds(0.5f);
    EXPECT_EQ(Count("BoomExplosion"), 1);
    EXPECT_TRUE(k_->isUsingBoom);
    ASSERT_TRUE(RunUntil([&] { return !k_->isUsingBoom; }, 120));
    // The two seconds run from the sixth step, not from the explosion, which comes 0.425 s into
    // them. That leaves 1.575 s between the explosion and the moment `isUsingBoom` clears.
    EXPECT_NEAR(Time() - Last("BoomExplosion")->time, 2 - 0.425f, 2.0f / 60);
    fullCombo();
    Seconds(0.5f);
    EXPECT_EQ(Count("BoomExplosion"), 2);
}

TEST_F(KnightCombat, AnAttackHoldsTheTurnAndTheRunUntilItEnds) {
    Build();
    Settle();
    FaceRight(true);
    // A negative x scale draws him facing right and a positive one facing left.
    ASSERT_EQ(ScaleX(), -0.55f);
    k_->OnButtonAttackPressed();
    Frames(2);
    const float x = X();
    k_->OnButtonMoveLeftPressed();
    Frames(5);
    // `isFacingRight` follows the button during the swing, while the drawn scale waits for the
    // attack to end. The two disagree on purpose here.
    EXPECT_FALSE(k_->isFacingRight);
    EXPECT_EQ(ScaleX(), -0.55f);
    EXPECT_NEAR(X(), x, 1e-4f);
    PlayAttack();
    EXPECT_EQ(ScaleX(), 0.55f);
    Frames(10);
    // The left button is still held, so he runs once the attack is over. Ten frames at the default
    // 2.7 per second cover 0.45, which leaves room for a late start.
    EXPECT_LT(X(), x - 0.3f);
}

TEST_F(KnightCombat, SkillsSpawnTheirEffectFacingTheKnightsWay) {
    // `factor` is the x scale expected of the effect. The lightning ball and the ice spell take -1
    // when he faces right, the tornado takes 1, so the sign can't be derived from the facing
    // alone.
    struct Case {
        int skill;
        bool right;
        const char* tag;
        float factor;
    } cases[] = {{1, true, "LightningBall", -1}, {1, false, "LightningBall", 1}, {2, true, "IceSpell", -1},
                 {2, false, "IceSpell", 1},      {3, true, "Tornado", 1},        {3, false, "Tornado", -1}};
    for (const Case& c : cases) {
        Build();
        Settle();
        FaceRight(c.right);
        const KnightInfosController& p = Profile();
        const float cost[] = {p.skill1Energy, p.skill2Energy, p.skill3Energy};
        eng::Transform* points[] = {k_->skillPos1, k_->skillPos2, k_->skillPos3};
        eng::Image* covers[] = {k_->btnSkill1Disable, k_->btnSkill2Disable, k_->btnSkill3Disable};
        // Skills count from 1, hence the index `skill - 1` throughout. Pointers to the flags let
        // the checks read the values after the press instead of copies made before it.
        bool* flags[] = {&k_->isSkill1Disable, &k_->isSkill2Disable, &k_->isSkill3Disable};

        const float pressed = Time();
        k_->OnButtonSkillPressed(c.skill);
        EXPECT_TRUE(k_->isUsingSkill);
        EXPECT_FALSE(k_->canMove);
        EXPECT_TRUE(*flags[c.skill - 1]);
        EXPECT_TRUE(covers[c.skill - 1]->gameObject().activeSelf());
        EXPECT_EQ(k_->energy, 10);  // spent when the effect appears
        ASSERT_TRUE(RunUntil([&] { return Count(c.tag) == 1; }, 60));
        // Measured from the press to the recorded spawn time, with one frame allowed because the
        // effect can appear only on a frame.
        EXPECT_NEAR(Last(c.tag)->time - pressed, 0.3f, 1.0f / 60 + 1e-4f) << c.tag;
        EXPECT_EQ(Last(c.tag)->scaleX, c.factor) << c.tag << " right " << c.right;
        const eng::Vec3 at = points[c.skill - 1]->position();
        EXPECT_NEAR(Last(c.tag)->position.x, at.x, 1e-3f);
        EXPECT_NEAR(Last(c.tag)->position.y, at.y, 1e-3f);
        EXPECT_EQ(k_->energy, 10 - cost[c.skill - 1]);
        EXPECT_EQ(k_->txtEnergy->text(), eng::FloatToText(10 - cost[c.skill - 1]) + "/10");
        // The one spawned object is the effect itself, so the skill brings nothing else with it.
        EXPECT_EQ(spawned_.size(), 1u);
        // The skill ends with its animation state, and the facing scale comes back.
        ASSERT_TRUE(RunUntil([&] { return !k_->isUsingSkill; }, 120));
        EXPECT_TRUE(k_->canMove);
        EXPECT_EQ(ScaleX(), c.right ? -0.55f : 0.55f);
        EXPECT_FALSE(k_->anim->GetBool("isUsingSkill"));
    }
}

TEST_F(KnightCombat, RefusedSkillPressesLeaveNoTrace) {
    // Each `setup` puts the settled knight in one state that must block the press. `what` names
    // the case when a check fails.
    struct Case {
        const char* what;
        std::function<void(KnightController&)> setup;
        int skill;
    } cases[] = {
        {"too little energy", [](KnightController& k) { k.energy = 2; }, 1},
        {"no such skill", [](KnightController&) {}, 4},
        {"skill zero", [](KnightController&) {}, 0},
        {"attacking", [](KnightController& k) { k.OnButtonAttackPressed(); }, 1},
        {"airborne", [](KnightController& k) { k.isGrounded = false; }, 2},
        {"dead", [](KnightController& k) { k.isDead = true; }, 3},
    };
    for (const Case& c : cases) {
        Build();
        Settle();
        c.setup(*k_);
        // Read after the setup, since the first case lowers the energy itself.
        const float energy = k_->energy;
        k_->OnButtonSkillPressed(c.skill);
        EXPECT_FALSE(k_->isUsingSkill) << c.what;
        EXPECT_FALSE(k_->isSkill1Disable || k_->isSkill2Disable || k_->isSkill3Disable) << c.what;
        EXPECT_FALSE(k_->btnSkill1Disable->gameObject().activeSelf()) << c.what;
        // A skill's effect comes 0.3 s after its press, so half a second is enough to expose one
        // that was started in spite of the refusal.
        Seconds(0.5f);
        EXPECT_NE(State(), "SwordSkill-Attack") << c.what;
        EXPECT_EQ(Count("LightningBall") + Count("IceSpell") + Count("Tornado"), 0) << c.what;
        // Not an equality: energy below its maximum can recover during the wait. It must not have
        // gone down.
        EXPECT_GE(k_->energy, energy) << c.what;
    }
}

TEST_F(KnightCombat, BoostsAddTheirBonusForTheirDuration) {
    Build(KnightOptions().Profile([](KnightInfosController& p) {
        p.speedBoostLevel = 5;
        p.defenseBoostLevel = 5;
    }));
    Settle();
    const KnightInfosController& p = Profile();
    // With a bonus of zero the speed checks below would pass without a boost.
    ASSERT_GT(p.speedBoostBonus, 0);
    // The two costs add up to the full 10 energy, so a knight who starts full can pay for both in
    // turn.
    ASSERT_EQ(p.speedBoostEnergy + p.defenseBoostEnergy, 10);
    const float speed = k_->speed, defense = k_->defense;

    const float start = Time();
    k_->OnButtonSpeedBoostPressed();
    EXPECT_TRUE(k_->isUsingBuff && k_->isUsingSpeedBoost && k_->isSpeedBoostDisable);
    EXPECT_FALSE(k_->canMove);
    EXPECT_EQ(k_->speed, speed + p.speedBoostBonus);
    EXPECT_TRUE(k_->vortex->activeSelf());
    EXPECT_TRUE(k_->btnSpeedBoostDisable->gameObject().activeSelf());
    EXPECT_EQ(k_->energy, 10 - p.speedBoostEnergy);
    // The other boost waits for the buff animation, not for the first boost to end.
    k_->OnButtonDefenseBoostPressed();
    EXPECT_FALSE(k_->isUsingDefenseBoost);
    ASSERT_TRUE(RunUntil([&] { return !k_->isUsingBuff; }, 120));
    EXPECT_TRUE(k_->canMove);
    EXPECT_TRUE(k_->isUsingSpeedBoost);

    // Taken anew, because some energy may have recovered during the buff animation.
    const float energy = k_->energy;
    k_->OnButtonSpeedBoostPressed();  // cannot be renewed while it lasts
    EXPECT_EQ(k_->energy, energy);
    EXPECT_FALSE(k_->isUsingBuff);

    k_->OnButtonDefenseBoostPressed();
    EXPECT_TRUE(k_->isUsingDefenseBoost && k_->isDefenseBoostDisable);
    EXPECT_EQ(k_->defense, defense + p.defenseBoostBonus);
    EXPECT_TRUE(k_->fireShield->activeSelf());
    EXPECT_EQ(k_->energy, energy - p.defenseBoostEnergy);
    // The boosts overlap, so each is timed from its own press.
    const float defenseStart = Time();

    ASSERT_TRUE(RunUntil([&] { return !k_->isUsingSpeedBoost; }, 60 * 30));
    // The duration includes the buff animation, as it counts from the press.
    EXPECT_NEAR(Time() - start, p.speedBoostDuration, 1.0f / 60 + 1e-4f);
    EXPECT_FLOAT_EQ(k_->speed, speed);
    EXPECT_FALSE(k_->vortex->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return !k_->isUsingDefenseBoost; }, 60 * 30));
    EXPECT_NEAR(Time() - defenseStart, p.defenseBoostDuration, 1.0f / 60 + 1e-4f);
    EXPECT_FLOAT_EQ(k_->defense, defense);
    EXPECT_FALSE(k_->fireShield->activeSelf());
}

TEST_F(KnightCombat, BoostsAreRefusedWithoutEnergyOrWhileBusy) {
    Build();
    Settle();
    // One below the speed boost's cost. The defense boost is refused at this amount too, so a
    // change to either cost can affect this test.
    k_->energy = Profile().speedBoostEnergy - 1;
    k_->OnButtonSpeedBoostPressed();
    k_->OnButtonDefenseBoostPressed();
    EXPECT_FALSE(k_->isUsingBuff || k_->isUsingSpeedBoost || k_->isUsingDefenseBoost);
    EXPECT_FALSE(k_->btnSpeedBoostDisable->gameObject().activeSelf());
    k_->energy = 10;
    // With the energy full again, the skill now in progress is what keeps the speed boost from
    // starting.
    k_->OnButtonSkillPressed(1);
    k_->OnButtonSpeedBoostPressed();
    k_->OnButtonFinalSkillPressed();
    EXPECT_FALSE(k_->isUsingBuff || k_->isUsingFinalSkill);
}

TEST_F(KnightCombat, TheFinalSkillBurnsForItsDurationAndTurnsAtOnce) {
    Build();
    Settle();
    const KnightInfosController& p = Profile();
    k_->OnButtonFinalSkillPressed();  // 10 energy is not enough
    EXPECT_FALSE(k_->isUsingFinalSkill);
    // The maximum is raised with the current amount, so that 20 is a full bar and not more than he
    // can hold.
    k_->startEnergy = 20;
    k_->energy = 20;
    const float pressed = Time();
    k_->OnButtonFinalSkillPressed();
    EXPECT_TRUE(k_->isUsingFinalSkill && k_->isFinalDisable);
    EXPECT_TRUE(k_->btnFinalDisable->gameObject().activeSelf());
    EXPECT_EQ(k_->energy, 20 - p.finalEnergy);
    EXPECT_FALSE(k_->FireFlame->activeSelf());
    ASSERT_TRUE(RunUntil([&] { return k_->FireFlame->activeSelf(); }, 60));
    EXPECT_NEAR(Time() - pressed, 0.3f, 1.0f / 60 + 1e-4f);

    // The final skill does not hold the pose: the knight turns at once but stays put.
    const float x = X();
    k_->OnButtonMoveRightPressed();
    Frames(5);
    EXPECT_EQ(ScaleX(), -0.55f);
    EXPECT_NEAR(X(), x, 1e-4f);
    k_->OnButtonAttackPressed();
    k_->OnButtonJumpPressed();
    EXPECT_FALSE(k_->isAttacking || k_->isJumping);

    ASSERT_TRUE(RunUntil([&] { return !k_->isUsingFinalSkill; }, 60 * 10));
    // Timed from the press, though the flame appears 0.3 s later, so it is visible for about
    // `finalDuration` - 0.3 s.
    EXPECT_NEAR(Time() - pressed, p.finalDuration, 1.0f / 60 + 1e-4f);
    EXPECT_FALSE(k_->FireFlame->activeSelf());
    EXPECT_TRUE(k_->canMove);
    Frames(10);
    // The right button was never released, so he starts running when the skill lets go: ten frames
    // would cover 0.45.
    EXPECT_GT(X(), x + 0.3f);
}

TEST_F(KnightCombat, SwitchTogglesWingsAndCannonAndTheirSprites) {
    Build();
    Settle();
    auto path = [](eng::Image* i) { return i->sprite().path(); };
    k_->OnButtonSwitchPressed();
    // He starts with wings, so the first press brings out the cannon. The switch button shows the
    // mode it leads to, and the jump button shows what it does now.
    EXPECT_FALSE(k_->isUsingWings);
    EXPECT_EQ(path(k_->btnSwitch), "Graphic/UI/Buttons/btn-wings");
    EXPECT_EQ(path(k_->btnJump), "Graphic/UI/Buttons/btn-Shoot");
    EXPECT_FALSE(k_->wings->activeSelf());
    EXPECT_TRUE(k_->backArm->activeSelf());
    // Nothing has been fired yet, so cannon mode alone doesn't bring up the cover.
    EXPECT_FALSE(k_->btnShootDisable->gameObject().activeSelf());

    // In the middle of an attack and in the air alike.
    k_->OnButtonAttackPressed();
    Frames(3);
    k_->OnButtonSwitchPressed();
    EXPECT_TRUE(k_->isUsingWings);
    EXPECT_EQ(path(k_->btnSwitch), "Graphic/UI/Buttons/btn-cannon");
    EXPECT_EQ(path(k_->btnJump), "Graphic/UI/Buttons/btn-Jump");
    EXPECT_TRUE(k_->wings->activeSelf());
    EXPECT_FALSE(k_->backArm->activeSelf());

    k_->isDead = true;
    k_->OnButtonSwitchPressed();
    EXPECT_TRUE(k_->isUsingWings);
}

TEST(KnightContent, EveryButtonSpriteTheSwitchAsksForExists) {
    // The paths are put together at run time from a prefix and a name, so a missing sprite can't
    // be noticed when the code is built. No scene is needed, hence a plain `TEST`.
    for (const char* name : {"btn-wings", "btn-cannon", "btn-Jump", "btn-Shoot"})
        EXPECT_TRUE(eng::SpriteStore::Main().Has(std::string(KnightController::kButtonSprites) + name))
            << name;
}

TEST_F(KnightCombat, TheCannonFiresOnceEveryFourteenSeconds) {
    Build();
    Settle();
    k_->OnButtonSwitchPressed();
    const float shot = Time();
    // In cannon mode the jump button fires: no jump begins and no bats appear.
    k_->OnButtonJumpPressed();
    EXPECT_FALSE(k_->isJumping);
    EXPECT_EQ(Count("Bats"), 0);
    EXPECT_TRUE(k_->isShootingDisable);
    // Exact equality works because no frame has run since `shot` was read.
    EXPECT_EQ(k_->lastShootTime, shot);
    EXPECT_EQ(k_->shootTime, shot + 14);
    EXPECT_TRUE(k_->btnShootDisable->gameObject().activeSelf());

    // The cover drains on game time: a quarter after 3.5 s.
    Seconds(3.5f);
    EXPECT_NEAR(k_->btnShootDisable->fillAmount(), 0.75f, 0.01f);

    // Wings mode hides the cover; back in cannon mode it shows at its current fill.
    k_->OnButtonSwitchPressed();
    EXPECT_FALSE(k_->btnShootDisable->gameObject().activeSelf());
    Seconds(3.5f);
    k_->OnButtonSwitchPressed();
    EXPECT_TRUE(k_->btnShootDisable->gameObject().activeSelf());
    // Seven of the 14 seconds have passed, so the fill is 1 - 7 / 14 = 0.5. It went on draining
    // while hidden.
    EXPECT_NEAR(k_->btnShootDisable->fillAmount(), 0.5f, 0.01f);

    ASSERT_TRUE(RunUntil([&] { return Time() >= shot + 13.9f; }, 60 * 10));
    // A tenth of a second too early: the press changes neither time, so it doesn't extend the
    // cooldown either.
    k_->OnButtonJumpPressed();
    EXPECT_EQ(k_->lastShootTime, shot);
    EXPECT_EQ(k_->shootTime, shot + 14);
    ASSERT_TRUE(RunUntil([&] { return Time() >= shot + 14; }, 60));
    // Accepted once the 14 s are up. It starts a new cooldown from this moment with the cover full
    // again.
    k_->OnButtonJumpPressed();
    const float second = Time();
    EXPECT_EQ(k_->lastShootTime, second);
    EXPECT_TRUE(k_->isShootingDisable);
    EXPECT_EQ(k_->btnShootDisable->fillAmount(), 1);

    // The cover is gone once the 14 s have passed (on the next physics step).
    ASSERT_TRUE(RunUntil([&] { return !k_->isShootingDisable; }, 60 * 15));
    EXPECT_GE(Time() - second, 14.0f - 1e-3f);
    EXPECT_LE(Time() - second, 14.0f + 2.0f / 60);
    EXPECT_FALSE(k_->btnShootDisable->gameObject().activeSelf());
}

TEST_F(KnightCombat, ADeadKnightIgnoresEveryButton) {
    Build(KnightOptions().Profile([](KnightInfosController& p) { p.speedBoostLevel = 5; }));
    Settle();
    k_->isDead = true;
    // Enough energy for all the presses below, the final skill included, so a refusal can't be put
    // down to its cost.
    k_->startEnergy = k_->energy = 30;
    // Health far below the maximum would gain a point on the very next frame if he still
    // recovered.
    k_->health = 10;
    k_->OnButtonAttackPressed();
    k_->OnButtonJumpPressed();
    for (int s = 1; s <= 3; ++s) k_->OnButtonSkillPressed(s);
    k_->OnButtonSpeedBoostPressed();
    k_->OnButtonDefenseBoostPressed();
    k_->OnButtonFinalSkillPressed();
    k_->OnButtonMoveRightPressed();
    Seconds(1);
    EXPECT_FALSE(k_->isAttacking || k_->isJumping || k_->isUsingSkill || k_->isUsingBuff ||
                 k_->isUsingFinalSkill);
    EXPECT_EQ(k_->energy, 30);
    // Nor does he run or recover.
    EXPECT_FALSE(k_->isFacingRight);
    EXPECT_EQ(k_->health, 10);
    EXPECT_TRUE(spawned_.empty());
    // Set directly, because a dead knight ignores the switch button as well.
    k_->isUsingWings = false;
    k_->OnButtonJumpPressed();
    EXPECT_FALSE(k_->isShootingDisable);
}

// The cover lies over its button and takes the touch, so a press during the cooldown never
// reaches the handler, which itself does not look at the cooldown.
TEST_F(KnightCombat, ACoverOverItsButtonSwallowsThePress) {
    Build();
    Settle();
    eng::ScriptedInput::Tap("Skill1");
    Frames(1);
    ASSERT_TRUE(k_->isUsingSkill);
    // With the first skill finished, he is free to act and the cover is what stands in the way of
    // the second tap.
    ASSERT_TRUE(RunUntil([&] { return !k_->isUsingSkill; }, 120));
    ASSERT_TRUE(k_->isSkill1Disable);
    const float energy = k_->energy;
    eng::ScriptedInput::Tap("Skill1");
    Frames(2);
    EXPECT_FALSE(k_->isUsingSkill);
    // A tap on an uncovered button still gets through, so neither the input path nor the knight
    // was blocked.
    eng::ScriptedInput::Tap("Attack");
    Frames(1);
    EXPECT_TRUE(k_->isAttacking);
    PlayAttack();
    // Calling the handler directly goes past the cover, and the skill starts although its cooldown
    // may still be running.
    k_->OnButtonSkillPressed(1);
    EXPECT_TRUE(k_->isUsingSkill);
    // There was enough energy at the swallowed tap, so its cost wasn't the reason nothing
    // happened.
    EXPECT_GE(energy, Profile().skill1Energy);
}

}  // namespace
}  // namespace knight_test
