// The knight in a real level, driven through the HUD's buttons: what the player sees and can
// press after a revival, through a pause, in the take-off crouch, at a level-up, and with a
// thumb sliding between the move arrows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Text.h"
#include "game/knight/EmotionController.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelManager.h"
#include "tests/game/level/RealLevel.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using realtest::RealLevel;

// The size test comes first because the subtraction would wrap for a string shorter than the tail.
// Only the end is compared, so a sprite path may have anything in front of "btn-Jump".
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Climbs from the parent, not from the object itself, so an object does not count as being under
// itself. The climb ends with false when a root's null parent is reached.
bool IsUnder(const eng::GameObject& o, const eng::GameObject& ancestor) {
    for (const eng::GameObject* p = o.parent(); p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// Which way he walks before the case starts: both sides of the castle.
struct Side {
    const char* name;
    const char* arrow;  // the move button's binding
    // Multiplied into a change of x, this makes progress in the chosen direction positive on both
    // sides: a move of -1.2 to the left gives -1.2 x -1 = 1.2.
    float sign;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Side.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const Side& s, std::ostream* os) { *os << s.name; }
constexpr Side kLeft{"left", "MoveLeft", -1};
constexpr Side kRight{"right", "MoveRight", 1};

// The two frames after the release let it take effect before the caller goes on, so the next step
// does not start with the arrow still held.
void WalkFor(RealLevel& l, const Side& side, float seconds) {
    eng::ScriptedInput::Press(side.arrow);
    l.Run(seconds);
    eng::ScriptedInput::Release(side.arrow);
    l.Frames(2);
}

class KnightHudTest : public ::testing::TestWithParam<Side> {
protected:
    // A fixture member is built before the test body and destroyed after it, so the sandbox
    // outlives every RealLevel the body creates.
    adstest::AdsSandbox ads;
};

// ---- Revival after a death in cannon mode ----

TEST_P(KnightHudTest, RevivedAfterACannonModeDeathHeIsInWingsModeOnTheHudAndJumps) {
    const Side side = GetParam();
    RealLevel l;
    KnightController& k = l.knight();
    WalkFor(l, side, 1.5f);
    l.Tap("btnSwitch");
    ASSERT_FALSE(k.isUsingWings);
    l.Tap("btnJump");  // the cannon fires and its cover lies over the jump button
    // These conditions must hold before the fall, or the checks after the revival would prove
    // nothing: cannon mode is on, the cooldown runs, its cover shows and the button wears the
    // cannon's picture.
    ASSERT_TRUE(k.isShootingDisable);
    ASSERT_TRUE(k.btnShootDisable->gameObject().activeSelf());
    ASSERT_TRUE(EndsWith(l.SpriteOf(k.btnJump), "btn-Shoot"));

    // Taken before the fall, because the skull is later compared with this spot after the knight
    // has left it.
    const float fellAt = k.transform().position().x;
    l.KnightFalls();
    ASSERT_TRUE(k.isDead);
    EXPECT_FALSE(k.swordTrail->activeSelf());
    ASSERT_TRUE(l.WaitForTheOffer());
    l.WatchTheVideoToItsReward();
    l.CloseTheAd();
    ASSERT_FALSE(k.isDead);

    EXPECT_TRUE(k.isUsingWings);
    EXPECT_TRUE(EndsWith(l.SpriteOf(k.btnJump), "btn-Jump")) << l.SpriteOf(k.btnJump);
    EXPECT_TRUE(EndsWith(l.SpriteOf(k.btnSwitch), "btn-cannon")) << l.SpriteOf(k.btnSwitch);
    // The cover and the flag part ways here. The cooldown goes on, but the button means jump
    // again, so a cover left over it would hide a button that works.
    EXPECT_FALSE(k.btnShootDisable->gameObject().activeSelf());
    EXPECT_TRUE(k.isShootingDisable) << "the cannon is still cooling down";
    EXPECT_TRUE(k.swordTrail->activeSelf()) << "the trail is back";

    // The jump button answers at once.
    l.Tap("btnJump");
    EXPECT_TRUE(k.isJumping);
    // Both conditions are needed. He is still grounded during the crouch, and isJumping is already
    // cleared when he starts to fall, so either one alone would end the wait before the landing.
    ASSERT_TRUE(l.RunUntil([&] { return k.isGrounded && !k.isJumping; }, 6));

    // The skull stays where he fell and rises there while he walks off.
    eng::GameObject& skull = *EmotionController::Instance->deadEmotion;
    ASSERT_TRUE(skull.activeSelf());
    // A skull parented to the knight would be carried along when he walks, so this is checked
    // before the walk that tests its position.
    EXPECT_FALSE(IsUnder(skull, k.gameObject()));
    const float skullY = skull.transform().position().y;
    WalkFor(l, side.sign < 0 ? kRight : kLeft, 1.0f);
    EXPECT_GT(std::fabs(k.transform().position().x - fellAt), 1.0f);
    EXPECT_NEAR(skull.transform().position().x, fellAt, 1e-3f);
    EXPECT_GT(skull.transform().position().y, skullY) << "it keeps rising";

    // Back in cannon mode the cover shows the cooldown where it stands.
    l.Tap("btnSwitch");
    // Compares the two instead of expecting a fixed value, since the cooldown may or may not have
    // run out during the jump and the walk.
    EXPECT_EQ(k.btnShootDisable->gameObject().activeSelf(), k.isShootingDisable);
}

// ---- Pause and the cooldown covers ----

struct Cover {
    const char* button;
    // Pointers to members let the table be a constant that names no knight. Each test applies them
    // to its own with k.*c.cover and k.*c.flag.
    eng::Image* KnightController::*cover;
    bool KnightController::*flag;
};
constexpr std::array<Cover, 6> kCovers{{
    {"btnSkill1", &KnightController::btnSkill1Disable, &KnightController::isSkill1Disable},
    {"btnSpeedBoost", &KnightController::btnSpeedBoostDisable, &KnightController::isSpeedBoostDisable},
    {"btnSkill2", &KnightController::btnSkill2Disable, &KnightController::isSkill2Disable},
    {"btnDefenseBoost", &KnightController::btnDefenseBoostDisable, &KnightController::isDefenseBoostDisable},
    {"btnSkill3", &KnightController::btnSkill3Disable, &KnightController::isSkill3Disable},
    {"btnFinal", &KnightController::btnFinalDisable, &KnightController::isFinalDisable},
}};

// Covers the flags of all the actions in kCovers, so waiting for false means the next button is
// tapped with no earlier action still running.
bool Busy(const KnightController& k) {
    return k.isAttacking || k.isUsingSkill || k.isUsingBuff || k.isUsingFinalSkill;
}

TEST_P(KnightHudTest, APauseHoldsEveryCooldownCover) {
    realtest::SaveProfileWithEverySkill();
    RealLevel l;
    KnightController& k = l.knight();
    // Both values are raised so that the one level can pay for all six presses in turn.
    k.startEnergy = k.energy = 10000;
    WalkFor(l, GetParam(), 0.5f);
    for (const Cover& c : kCovers) {
        SCOPED_TRACE(c.button);
        eng::Image& cover = *(k.*c.cover);
        l.Tap(c.button);
        ASSERT_TRUE(k.*c.flag);
        ASSERT_TRUE(cover.gameObject().activeSelf());
        l.Run(0.2f);
        // Proves the cover was already draining before the pause. Otherwise an unchanged fill
        // afterwards could just mean that it had never started.
        ASSERT_LT(cover.fillAmount(), 1);

        l.Tap("btnPause");
        ASSERT_EQ(eng::Time::timeScale(), 0);
        const float fill = cover.fillAmount();
        // The covers drain by frames and not by game time, so a time scale of 0 does not hold them
        // by itself. Frames keep running here, and the drain has to stop for the pause.
        l.Run(10);
        EXPECT_TRUE(k.*c.flag);
        EXPECT_FLOAT_EQ(cover.fillAmount(), fill);

        l.Tap("btnResume");
        ASSERT_EQ(eng::Time::timeScale(), 1);
        l.Run(0.2f);
        EXPECT_LT(cover.fillAmount(), fill) << "it drains again";
        ASSERT_TRUE(l.RunUntil([&] { return !Busy(k); }, 10));
    }
}

// ---- The take-off crouch ----

struct Action {
    const char* button;
    bool KnightController::*flag;
    // Null for btnFinal, which is then judged by its flag alone. Every use must test for null
    // before calling IsName.
    const char* state;  // the animator state the action plays
};
constexpr std::array<Action, 5> kActions{{
    {"btnAttack", &KnightController::isAttacking, "Sword-Attack1"},
    {"btnSkill1", &KnightController::isUsingSkill, "SwordSkill-Attack"},
    {"btnSpeedBoost", &KnightController::isUsingBuff, "SwordSkill-Buff"},
    {"btnDefenseBoost", &KnightController::isUsingBuff, "SwordSkill-Buff"},
    {"btnFinal", &KnightController::isUsingFinalSkill, nullptr},
}};

TEST_P(KnightHudTest, ActionsPressedInTheTakeOffCrouchAreRefusedAndWorkOnceLanded) {
    realtest::SaveProfileWithEverySkill();
    for (const Action& a : kActions) {
        SCOPED_TRACE(a.button);
        // A fresh level for each action, so no cooldown, spent energy or running animation from
        // the previous button can be the reason for a refusal.
        RealLevel l;
        KnightController& k = l.knight();
        k.startEnergy = k.energy = 10000;
        WalkFor(l, GetParam(), 0.5f);

        l.Tap("btnJump");
        ASSERT_TRUE(k.isJumping);
        l.Tap(a.button);  // still crouching: the lift-off comes 0.215 s after the press
        ASSERT_TRUE(k.isGrounded) << "the press came too late for the crouch";
        // Gathered over every frame of the jump, because an action could start and finish in the
        // air and leave no trace by the landing. The animator state is watched too, in case it
        // plays without the flag.
        bool played = false;
        ASSERT_TRUE(l.RunUntil(
            [&] {
                played |= k.*a.flag || (a.state && k.anim->IsName(a.state));
                return k.isGrounded && !k.isJumping;
            },
            6));
        EXPECT_FALSE(played) << "a press in the crouch played in the air";
        // Energy started at its maximum, where recovery adds nothing, so an unchanged value means
        // the refused press cost nothing.
        EXPECT_FLOAT_EQ(k.energy, 10000);
        l.Run(0.5f);

        // On the ground the same button works, and the real animator plays it.
        l.Tap(a.button);
        EXPECT_TRUE(k.*a.flag);
        if (a.state) {
            // The flag is set by the press itself, but the animator may need some frames to enter
            // the state, hence the short wait.
            EXPECT_TRUE(l.RunUntil([&] { return k.anim->IsName(a.state); }, 0.5f));
        }
    }
}

// ---- Level-up ----

TEST_P(KnightHudTest, ALevelUpRefreshesBothBarsWithTheirTexts) {
    RealLevel l;
    KnightController& k = l.knight();
    WalkFor(l, GetParam(), 0.5f);
    const float health = k.health, energy = k.energy;
    // The bar must start full. Health stays the same while the maximum grows, so the bar has to
    // drop: 70 of 80, for example, would show 0.875.
    ASSERT_FLOAT_EQ(k.healthBar->fillAmount(), 1);
    k.AddExp(k.levelExp);  // an enemy's experience that reaches the next level
    ASSERT_GT(k.startHealth, health);
    ASSERT_GT(k.startEnergy, energy);
    EXPECT_FLOAT_EQ(k.health, health) << "only the maxima rise";
    EXPECT_FLOAT_EQ(k.healthBar->fillAmount(), health / k.startHealth);
    EXPECT_FLOAT_EQ(k.followHealthBar->fillAmount(), health / k.startHealth);
    EXPECT_FLOAT_EQ(k.energyBar->fillAmount(), energy / k.startEnergy);
    EXPECT_EQ(k.txtHealth->text(), eng::FloatToText(health) + "/" + eng::FloatToText(k.startHealth));
}

// ---- A thumb sliding between the move arrows ----

TEST_P(KnightHudTest, AThumbSlidingOntoTheOtherArrowTurnsHimWithoutLifting) {
    const Side from = GetParam();
    const Side to = from.sign < 0 ? kRight : kLeft;
    // The same word serves twice: "MoveLeft" is the input binding, and with "btn" in front it is
    // the name of the button whose centre the finger touches.
    const std::string fromButton = std::string("btn") + from.arrow;
    const std::string toButton = std::string("btn") + to.arrow;
    RealLevel l;
    KnightController& k = l.knight();
    l.Run(0.5f);
    // All the finger events carry this one id, which makes them a single touch that slides instead
    // of several separate presses.
    constexpr std::int64_t kThumb = 7;

    eng::ScriptedInput::FingerDown(kThumb, l.CentreOf(fromButton));
    l.Run(0.5f);
    float x = k.transform().position().x;
    l.Run(0.5f);
    EXPECT_GT((k.transform().position().x - x) * from.sign, 0.5f);

    eng::ScriptedInput::FingerMove(kThumb, l.CentreOf(toButton));
    l.Frames(2);
    // No FingerUp has been sent, so the slide alone must release the old arrow and press the new
    // one. If both stayed held, left would win.
    EXPECT_FALSE(from.sign < 0 ? k.isButtonMoveLeftPressed : k.isButtonMoveRightPressed);
    EXPECT_TRUE(to.sign < 0 ? k.isButtonMoveLeftPressed : k.isButtonMoveRightPressed);
    x = k.transform().position().x;
    l.Run(0.5f);
    EXPECT_GT((k.transform().position().x - x) * to.sign, 0.5f) << "he runs the other way";

    // Onto another kind of button, or onto empty screen, the arrow stays held.
    eng::ScriptedInput::FingerMove(kThumb, l.CentreOf("btnJump"));
    l.Frames(2);
    eng::ScriptedInput::FingerMove(kThumb, {960, 420});
    l.Frames(2);
    // Sliding onto the jump button must not count as pressing it.
    EXPECT_FALSE(k.isJumping);
    x = k.transform().position().x;
    l.Run(0.5f);
    EXPECT_GT((k.transform().position().x - x) * to.sign, 0.5f) << "still held off the button";

    eng::ScriptedInput::FingerUp(kThumb, {960, 420});
    l.Frames(2);
    // Sampled after the release has had two frames to take effect, so the last running step is not
    // counted as movement.
    x = k.transform().position().x;
    l.Run(0.5f);
    EXPECT_FLOAT_EQ(k.transform().position().x, x) << "lifting the thumb stops him";
}

// The lambda's text becomes part of the test name, so each side's name must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothSides, KnightHudTest, ::testing::Values(kLeft, kRight),
                         [](const ::testing::TestParamInfo<Side>& p) { return std::string(p.param.name); });

}  // namespace
