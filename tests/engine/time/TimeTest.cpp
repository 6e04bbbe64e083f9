// The game clock: fixed logic frames, physics steps on game time, time scale and pause.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"
#include "engine/time/Time.h"

using eng::Scene;
using eng::TestScene;
using eng::Time;

namespace {

// Records the delta each callback sees. Time::deltaTime() depends on where it is read: in
// FixedUpdate it is the 0.02 s physics step whatever the time scale, in Update the scaled length
// of the frame.
class StepCounter : public eng::Component {
public:
    int steps = 0;
    float fixedDelta = 0, frameDelta = 0;
    void FixedUpdate() override {
        ++steps;
        fixedDelta = Time::deltaTime();
    }
    void Update() override { frameDelta = Time::deltaTime(); }
};

// Steps the clock without a scene. The clock is static state, so the test resets it at both ends.
TEST(Time, PhysicsStepsFollowAccumulatedGameTimeWithoutDrift) {
    Time::Reset();
    // Frame by frame: 1/60 s against 0.02 s steps gives the pattern 0,1,1,1,1,1 every 0.1 s.
    std::vector<int> pattern;
    for (int i = 0; i < 12; ++i) pattern.push_back(Time::AdvanceFrame());
    // Frame 1 ends at 0.0167 s, short of a step; frame 2 at 0.0333 s gives the first; frame 6 must
    // count 0.1 s as the fifth.
    EXPECT_EQ(pattern, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));

    Time::Reset();
    int steps = 0;
    for (int i = 0; i < 60 * 600; ++i) steps += Time::AdvanceFrame();  // ten minutes
    // 36000 frames make 600 s, and 600 / 0.02 is 30000 steps; one lost to rounding fails here.
    EXPECT_EQ(steps, 50 * 600);
    EXPECT_NEAR(Time::time(), 600.0f, 1e-3f);
    EXPECT_EQ(Time::frameCount(), 36000u);
    Time::Reset();
}

TEST(Time, TimeScaleSlowsGameTimeAndStepsAndPauseHoldsThemWhileFramesRun) {
    TestScene t([](Scene& s) { s.CreateObject("o").AddComponent<StepCounter>(); });
    auto& c = t.Get<StepCounter>();
    t.RunSeconds(1);
    EXPECT_EQ(c.steps, 50);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(c.frameDelta, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(c.fixedDelta, 0.02f);

    Time::SetTimeScale(0.5f);
    t.RunSeconds(1);
    // Half a game second adds 25 steps to the 50.
    EXPECT_EQ(c.steps, 75);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-5f);
    EXPECT_FLOAT_EQ(c.frameDelta, 0.5f / 60.0f);

    Time::SetTimeScale(0);
    const auto frames = Time::frameCount();
    t.RunSeconds(2);
    EXPECT_EQ(c.steps, 75);
    EXPECT_NEAR(Time::time(), 1.5f, 1e-5f);
    EXPECT_EQ(c.frameDelta, 0.0f);
    EXPECT_EQ(Time::frameCount(), frames + 120);  // frames still run
    // Real seconds run so far: 1 + 1 + 2.
    EXPECT_NEAR(Time::unscaledTime(), 4.0f, 1e-4f);

    Time::SetTimeScale(1);
    t.RunSeconds(0.1f);
    EXPECT_EQ(c.steps, 80);
    Time::SetTimeScale(-3);  // nonsense scales clamp to a pause
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST(Time, RunSecondsRunsWholeFramesForFloatDurations) {
    TestScene t([](Scene&) {});
    const struct {
        float seconds;
        std::uint64_t frames;
    } cases[] = {{3.0f, 180}, {0.8f, 48}, {0.1f, 6}, {1.0f / 60.0f, 1}, {0.01f, 1}, {2.5f, 150}, {0, 0}};
    // 0.1f is slightly above 0.1, so plainly rounding 0.1f * 60 up could give 7 frames; 0.01 s is
    // 0.6 of a frame and still runs one.
    for (const auto& c : cases) {
        const auto before = Time::frameCount();
        t.RunSeconds(c.seconds);
        EXPECT_EQ(Time::frameCount() - before, c.frames) << c.seconds;
    }
}

TEST(Time, HugeTimeScaleIsCappedPerFrame) {
    Time::Reset();
    Time::SetTimeScale(100);
    // Uncapped, 100 / 60 s would owe 83 steps.
    EXPECT_EQ(Time::AdvanceFrame(), Time::kMaxStepsPerFrame);
    Time::Reset();
}

}  // namespace
