// The princess: pacing, celebrating, mourning and back to pacing after a revive.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Random.h"
#include "engine/core/TestScene.h"
#include "engine/time/Time.h"
#include "game/level/PrincessController.h"

using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using eng::Time;

namespace {

// Drives a PrincessController through a small scene and checks when she walks, where she stops and
// when her hearts and tears appear. PrincessScene builds her with an animator whose clip lengths
// the test picks, and its two RunUntil helpers step the scene to the next change between standing
// and walking and give back the game time. The tests hold those times and positions against
// ranges, since the pauses are random and movement comes in whole frames. Frames are run before
// SetLost or SetWin is called, so she has been updated at least once by then.
constexpr float kSpeed = 1.0f;
// The distance covered in one frame, and so the margin by which a stop may miss the exact end of
// the range.
constexpr float kStep = kSpeed * Time::kFrameSeconds;
constexpr float kFrame = Time::kFrameSeconds;

// The princess's state machine as her art has it, with the hearts and flag clips' lengths
// chosen by the test.
std::shared_ptr<const eng::AnimatorController> PrincessAnimations(float heartsSeconds, float flagSeconds) {
    // The two BringOut states do not loop and have no exit at the end of their clip; the way back
    // to Idle opens when their bool turns false. Something outside this controller therefore has
    // to clear the bool, which the tests check.
    const std::string text = R"({
      "parameters": [{"name": "isRunning", "type": "bool"}, {"name": "isBringOutHearts", "type": "bool"},
                     {"name": "isBringOutFlag", "type": "bool"}],
      "defaultState": "Idle",
      "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.5, "loop": true},
                 {"name": "BringOutHearts", "length": )" +
                             std::to_string(heartsSeconds) + R"(, "loop": false},
                 {"name": "BringOutFlag", "length": )" +
                             std::to_string(flagSeconds) + R"(, "loop": false}],
      "transitions": [
        {"from": "Any State", "to": "BringOutFlag", "conditions": [{"param": "isBringOutFlag"}]},
        {"from": "Any State", "to": "BringOutHearts", "conditions": [{"param": "isBringOutHearts"}]},
        {"from": "Idle", "to": "Run", "conditions": [{"param": "isRunning"}]},
        {"from": "Run", "to": "Idle", "conditions": [{"param": "isRunning", "value": false}]},
        {"from": "BringOutHearts", "to": "Idle", "conditions": [{"param": "isBringOutHearts", "value": false}], "duration": 0.1},
        {"from": "BringOutFlag", "to": "Idle", "conditions": [{"param": "isBringOutFlag", "value": false}], "duration": 0.1}
      ]})";
    auto loaded = eng::AnimatorController::Parse(text, "princess-test");
    // This does not stop the test on a parse error: the message is printed and the empty pointer
    // is still returned.
    EXPECT_TRUE(loaded.controller) << loaded.error;
    return loaded.controller;
}

struct PrincessScene {
    explicit PrincessScene(std::uint64_t seed = 1, float heartsSeconds = 1.5f, float flagSeconds = 1.5f) {
        // The builder captures the constructor's parameters by reference, so it must not run again
        // once the constructor has returned.
        t = std::make_unique<TestScene>(
            [&](Scene& s) {
                GameObject& p = s.CreateObject("Princess");
                p.transform().SetPosition({0, 3.2f, 0});
                // A y scale other than 1 lets the pacing test notice a turn that overwrites y
                // while flipping x.
                p.transform().SetLocalScale({1, 0.5f, 1});
                p.AddComponent<eng::Animator>(PrincessAnimations(heartsSeconds, flagSeconds));
                PrincessController& pc = p.AddComponent<PrincessController>();
                pc.speed = kSpeed;
                GameObject& hearts = s.CreateObject("Hearts", &p);
                hearts.SetActive(false);
                GameObject& tears = s.CreateObject("Tears", &p);
                // Three different values show whether mirroring the tears touches only x.
                tears.transform().SetLocalScale({1, 0.75f, 2});
                tears.SetActive(false);
                pc.heartsPS = &hearts;
                pc.tearsPS = &tears;
            },
            seed);
    }

    PrincessController& princess() const { return t->Get<PrincessController>(); }
    GameObject& object() const { return t->Get("Princess"); }
    float x() const { return object().transform().position().x; }
    float facing() const { return object().transform().localScale().x; }
    bool animBool(const char* name) const { return object().GetComponent<eng::Animator>()->GetBool(name); }
    bool heartsShown() const { return t->Get("Hearts").activeSelf(); }
    bool tearsShown() const { return t->Get("Tears").activeSelf(); }

    // Runs until she starts to walk; the game time of that frame, or -1 if she stays.
    float RunUntilWalking(float maxSeconds) {
        // Exact comparison is enough here, because a standing princess keeps the very same x. The
        // limit is in frames at 60 per second plus one, so 6 s gives 361.
        const float from = x();
        const bool moved = t->RunUntil([&] { return x() != from; }, static_cast<int>(maxSeconds * 60) + 1);
        return moved ? Time::time() : -1;
    }
    // Runs until she stands again; the game time of that frame.
    float RunUntilStanding(float maxSeconds) {
        float last = x();
        t->RunUntil(
            [&] {
                const float now = x();
                // Both halves are needed: she must have moved in this frame and have dropped
                // isRunning in it, which is her last step. A princess already at rest does not
                // match, so call this while she is walking.
                const bool stopped = std::fabs(now - last) > 0 && !animBool("isRunning");
                last = now;
                return stopped;
            },
            static_cast<int>(maxSeconds * 60) + 1);
        // A run that hits the limit also returns the current time, so callers check her position
        // to be sure that she stopped.
        return Time::time();
    }

    std::unique_ptr<TestScene> t;
};

TEST(Princess, PacesRightFirstThenLeftWithRandomPausesAtTheEnds) {
    // Several seeds draw different pauses, so the ranges below are tried with more than one random
    // value.
    for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        PrincessScene s(seed);
        const float firstWalk = s.RunUntilWalking(6);
        EXPECT_GE(firstWalk, 4.0f);
        EXPECT_LE(firstWalk, 5.0f + 2 * kFrame);
        EXPECT_FLOAT_EQ(s.facing(), 1);
        EXPECT_TRUE(s.animBool("isRunning"));

        // She turns in the frame she passes the end and already steps back in it.
        const float stop = s.RunUntilStanding(3);
        EXPECT_LT(s.x(), PrincessController::kHalfRange);
        // Say a step takes her 0.01 past the end: she turns and steps back 1/60 in the same frame,
        // resting about 0.007 inside it. The rest point is thus at most one step short, with 1e-4
        // for rounding.
        EXPECT_GE(s.x(), PrincessController::kHalfRange - kStep - 1e-4f);
        // She starts at x = 0, so the first walk covers half the range.
        EXPECT_NEAR(stop - firstWalk, PrincessController::kHalfRange / kSpeed, 2 * kFrame);

        const float secondWalk = s.RunUntilWalking(7);
        // The second pause is counted from the stop and lasts 5 to 6 s, longer than the 4 to 5 s
        // before the first walk.
        EXPECT_GE(secondWalk - stop, 5.0f - kFrame);
        EXPECT_LE(secondWalk - stop, 6.0f + kFrame);
        EXPECT_FLOAT_EQ(s.facing(), -1);
        EXPECT_FLOAT_EQ(s.object().transform().localScale().y, 0.5f) << "turning keeps y";

        // This walk crosses the range from end to end, twice the first distance, hence the longer
        // limit.
        s.RunUntilStanding(4);
        EXPECT_GT(s.x(), -PrincessController::kHalfRange);
        EXPECT_LE(s.x(), -PrincessController::kHalfRange + kStep + 1e-4f);
    }
}

TEST(Princess, AfterAFallSheNeverWalksUntilResetThenResumesAtTheNextRunTime) {
    PrincessScene s;
    s.t->Frame();
    s.princess().SetLost();
    EXPECT_TRUE(s.animBool("isBringOutFlag"));
    // The checks at 0.05 s and 0.15 s enclose the delay of the tears without depending on its
    // exact frame.
    s.t->RunSeconds(0.05f);
    EXPECT_FALSE(s.tearsShown()) << "tears come a moment later";
    s.t->RunSeconds(0.1f);
    EXPECT_TRUE(s.tearsShown());

    // The flag animation ends and lets go of its bool, but she still does not walk.
    EXPECT_EQ(s.RunUntilWalking(60), -1);
    EXPECT_FALSE(s.animBool("isBringOutFlag"));

    s.princess().ResetValues();
    // No frame runs in between, so ResetValues has to hide the tears itself.
    EXPECT_FALSE(s.tearsShown());
    // Her run time passed long ago, so the next frame she sets off.
    const float resumed = s.RunUntilWalking(1);
    EXPECT_GT(resumed, 0);
    EXPECT_FLOAT_EQ(s.facing(), 1);
}

TEST(Princess, TearsFaceTheWaySheFaces) {
    // A scale of 0 has no direction and counts as facing right, giving tears with x = 1.
    for (float faceX : {1.0f, -1.0f, 0.0f}) {
        SCOPED_TRACE(testing::Message() << "princess x scale " << faceX);
        PrincessScene s;
        s.t->Frame();
        s.object().transform().SetLocalScale({faceX, 0.5f, 1});
        s.princess().SetLost();
        s.t->RunSeconds(0.2f);
        ASSERT_TRUE(s.tearsShown());
        const eng::Vec3 tears = s.t->Get("Tears").transform().localScale();
        EXPECT_FLOAT_EQ(tears.x, faceX >= 0 ? 1.0f : -1.0f);
        EXPECT_FLOAT_EQ(tears.y, 0.75f);
        EXPECT_FLOAT_EQ(tears.z, 2);
    }
}

TEST(Princess, AWalkUnderWayIsFinishedBeforeTheTearsCome) {
    PrincessScene s;
    ASSERT_GT(s.RunUntilWalking(6), 0);
    // SetLost arrives half a second into the walk, and half a second later she must still be
    // running without tears.
    s.t->RunSeconds(0.5f);
    s.princess().SetLost();
    s.t->RunSeconds(0.5f);
    EXPECT_TRUE(s.animBool("isRunning"));
    EXPECT_FALSE(s.tearsShown());
    const float stop = s.RunUntilStanding(2);
    EXPECT_NEAR(s.x(), PrincessController::kHalfRange, kStep + 1e-4f);
    // The delay starts at the stop and not at SetLost: by now SetLost is well over 0.1 s old, yet
    // the tears still wait.
    s.t->RunSeconds(0.05f);
    EXPECT_FALSE(s.tearsShown());
    s.t->RunSeconds(0.1f);
    EXPECT_TRUE(s.tearsShown());
    EXPECT_GT(Time::time() - stop, 0.1f - kFrame);
    EXPECT_EQ(s.RunUntilWalking(20), -1);
}

TEST(Princess, AfterAWinSheStaysAtLeastFiveSecondsAndUntilTheHeartsAreDone) {
    struct Case {
        float heartsSeconds;
        float earliestWalk;  // after SetWin
    };
    // A short hearts animation: the 5.75 s rest decides; a long one: its end does.
    for (const Case c : {Case{1.5f, 5.75f}, Case{8.0f, 8.0f}}) {
        SCOPED_TRACE(testing::Message() << "hearts " << c.heartsSeconds << " s");
        PrincessScene s(1, c.heartsSeconds);
        s.t->Frame();
        s.princess().SetWin();
        // Read before another frame runs, so it is the exact game time of SetWin.
        const float won = Time::time();
        s.t->RunSeconds(0.05f);
        EXPECT_FALSE(s.heartsShown());
        s.t->RunSeconds(0.1f);
        EXPECT_TRUE(s.heartsShown());
        const float walk = s.RunUntilWalking(12);
        ASSERT_GT(walk, 0);
        EXPECT_GE(walk - won, c.earliestWalk);
        // Four frames, about 0.07 s, leave room for the animator and the controller to react one
        // after the other.
        EXPECT_LE(walk - won, c.earliestWalk + 4 * kFrame);
        EXPECT_FALSE(s.animBool("isBringOutHearts"));
    }
}

}  // namespace
