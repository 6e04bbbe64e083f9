#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

constexpr float kDt = 1.0f / 16;  // exact in binary, so elapsed times add up exactly
constexpr const char* kController = "animation/samples/swordsman.controller.json";

// A swordsman: Body (sprite, bobbing), Body/Sword with a trigger the attack switches on, and a
// hidden Trail the attack shows.
class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        scene_ = std::make_unique<TestScene>([](Scene& s) {
            GameObject& root = s.CreateObject("Swordsman");
            GameObject& body = s.CreateObject("Body", &root);
            GameObject& sword = s.CreateObject("Sword", &body);
            auto& blade = sword.AddComponent<BoxCollider2D>(Vec2{1, 0.2f});
            blade.SetTrigger(true);
            blade.SetEnabled(false);
            s.CreateObject("Trail", &root).SetActive(false);
            ASSERT_TRUE(root.AddComponent<Animator>().SetController(kController));
        });
    }
    void TearDown() override { Animator::SetSpriteSetter({}); }

    Animator& anim() { return *scene_->Get("Swordsman").GetComponent<Animator>(); }
    GameObject& Child(const char* path) {
        GameObject* o = &scene_->Get("Swordsman");
        std::string_view p(path);
        while (!p.empty()) {
            auto slash = p.find('/');
            o = o->FindChild(p.substr(0, slash));
            p = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
        }
        return *o;
    }
    void Advance(int n = 1) {
        for (int i = 0; i < n; ++i) anim().Advance(kDt);
    }
    bool Ended(const char* state) { return anim().HasFinished(state); }

    std::unique_ptr<TestScene> scene_;
};

TEST_F(AnimatorFixture, ReachesAStateThroughABoolAndRunsPastTheEndOfItsClip) {
    EXPECT_EQ(anim().currentStateName(), "Idle");
    anim().SetBool("isAttacking", true);
    Advance();
    EXPECT_TRUE(anim().IsName("Attack"));
    EXPECT_FALSE(anim().IsInTransition(0));

    // The attack clip is 0.5 s and does not loop; it stays current, counting on.
    Advance(7);
    EXPECT_FLOAT_EQ(anim().normalizedTime(), 7 * kDt / 0.5f);
    EXPECT_FALSE(Ended("Attack"));
    // Exactly one pass is not yet the end: the time must run past 1.
    Advance();
    EXPECT_FLOAT_EQ(anim().normalizedTime(), 1.0f);
    EXPECT_FALSE(Ended("Attack"));
    Advance(4);
    EXPECT_FLOAT_EQ(anim().normalizedTime(), 1.5f);
    EXPECT_TRUE(Ended("Attack"));
    EXPECT_FALSE(Ended("Hurt"));

    // Clearing the bool leaves through a 0.1 s blend: still "Attack" but in transition.
    anim().SetBool("isAttacking", false);
    Advance();
    EXPECT_TRUE(anim().IsName("Attack"));
    EXPECT_TRUE(anim().IsInTransition(0));
    EXPECT_FALSE(Ended("Attack"));
    Advance(2);
    EXPECT_TRUE(anim().IsName("Idle"));
    EXPECT_FALSE(anim().IsInTransition(0));
}

TEST(AnimatorEmpty, HasFinishedNothing) {
    const Animator empty;
    EXPECT_FALSE(empty.HasFinished("Idle"));
    EXPECT_FALSE(empty.HasFinished(""));
}

// Idle -> Run blends for 0.25 s: four updates of 1/16 s.
TEST_F(AnimatorFixture, TransitionKeepsTheSourceCurrentForItsDuration) {
    anim().SetBool("isRunning", true);
    struct Expect {
        bool inTransition;
        const char* current;
        float nextNormalized;
    };
    const Expect steps[] = {
        {true, "Idle", 0},  // the transition starts on this update, the destination at 0
        {true, "Idle", 1 * kDt / 0.5f},
        {true, "Idle", 2 * kDt / 0.5f},
        {true, "Idle", 3 * kDt / 0.5f},
        {false, "Run", 0},  // done: Run is current with the time it reached
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        Advance();
        EXPECT_EQ(anim().IsInTransition(0), steps[i].inTransition) << "update " << i;
        EXPECT_EQ(anim().currentStateName(), steps[i].current) << "update " << i;
        if (steps[i].inTransition) {
            EXPECT_TRUE(anim().GetNextAnimatorStateInfo(0).IsName("Run"));
            EXPECT_FLOAT_EQ(anim().GetNextAnimatorStateInfo(0).normalizedTime, steps[i].nextNormalized);
        } else {
            EXPECT_EQ(anim().GetNextAnimatorStateInfo(0).stateName, nullptr);
        }
    }
    EXPECT_FLOAT_EQ(anim().normalizedTime(), 4 * kDt / 0.5f);
    // The source kept counting during the blend.
    anim().SetBool("isRunning", false);
    Advance();
    EXPECT_TRUE(anim().IsInTransition(0));
    EXPECT_FLOAT_EQ(anim().normalizedTime(), 5 * kDt / 0.5f);
}

TEST_F(AnimatorFixture, TriggersExitTimesAndAnyState) {
    // A trigger starts Hurt at once and is used up; Hurt leaves by its exit time (0.5 s clip).
    anim().SetTrigger("hurt");
    Advance();
    EXPECT_TRUE(anim().IsName("Hurt"));
    Advance(7);
    EXPECT_TRUE(anim().IsName("Hurt"));
    Advance();
    EXPECT_TRUE(anim().IsName("Idle"));
    Advance(4);
    EXPECT_TRUE(anim().IsName("Idle")) << "the trigger was consumed";

    // Float and int conditions together.
    anim().SetFloat("verticalSpeed", 0.6f);
    anim().SetInteger("comboCount", 1);
    Advance();
    EXPECT_TRUE(anim().IsName("Idle"));
    anim().SetInteger("comboCount", 0);
    Advance();
    EXPECT_TRUE(anim().IsName("Jump"));
    Advance(2);
    // Speed 2 over a 0.4 s clip.
    EXPECT_FLOAT_EQ(anim().normalizedTime(), 2 * kDt * 2 / 0.4f);

    // Any State -> Dead does not restart Dead while the bool stays set.
    anim().SetBool("isDead", true);
    Advance(3);
    EXPECT_TRUE(anim().IsName("Dead"));
    Advance(40);
    EXPECT_TRUE(anim().IsName("Dead"));
    EXPECT_FALSE(anim().IsInTransition(0));
    EXPECT_GT(anim().normalizedTime(), 2.4f);
}

TEST_F(AnimatorFixture, TracksDriveChildTransformsSpritesVisibilityAndColliders) {
    std::vector<std::string> sprites;
    Animator::SetSpriteSetter(
        [&sprites](GameObject& o, const std::string& path) { sprites.push_back(o.name() + ":" + path); });

    // Idle -> Run, halfway through the blend: Run's bob (0.1 at 0.125 s) weighted by one half.
    anim().SetBool("isRunning", true);
    Advance(3);
    EXPECT_NEAR(Child("Body").transform().localPosition().y, 0.5f * 0.1f, 1e-5f);
    Advance(2);
    EXPECT_TRUE(anim().IsName("Run"));
    EXPECT_NEAR(Child("Body").transform().localPosition().y, 0.2f, 1e-5f);  // t = 0.25, the top key
    Advance(2);
    EXPECT_NEAR(Child("Body").transform().localPosition().y, 0.1f, 1e-5f);  // t = 0.375, falling back
    // Sprites change only when the key does; Idle's sprite held until halfway through the blend.
    EXPECT_EQ(sprites, (std::vector<std::string>{"Body:Graphic/Samples/idle", "Body:Graphic/Samples/run1",
                                                 "Body:Graphic/Samples/run2"}));

    // The attack's sword trigger is on between 0.2 and 0.4 s; the trail shows throughout. The
    // first update switches to Attack at its time 0; each later one adds 1/16 s.
    anim().Play("Idle");
    anim().SetBool("isRunning", false);
    anim().SetBool("isAttacking", true);
    auto& blade = *Child("Body/Sword").GetComponent<BoxCollider2D>();
    struct Expect {
        int updates;
        bool bladeOn;
        float swordAngle;
    };
    const Expect steps[] = {{1, false, 0},
                            {2, false, -90 * 1 * kDt / 0.4f},
                            {4, false, -90 * 3 * kDt / 0.4f},
                            {5, true, -90 * 4 * kDt / 0.4f},
                            {7, true, -90 * 6 * kDt / 0.4f},
                            {8, false, -90}};
    int done = 0;
    for (const Expect& e : steps) {
        Advance(e.updates - done);
        done = e.updates;
        EXPECT_EQ(blade.enabled(), e.bladeOn) << "after " << e.updates << " updates";
        EXPECT_NEAR(Child("Body/Sword").transform().localRotation().EulerZ(), e.swordAngle, 1e-3f);
        EXPECT_TRUE(Child("Trail").activeSelf());
    }
    // Back in Idle, what the attack keyed returns to its value at bind time.
    anim().SetBool("isAttacking", false);
    Advance(3);
    EXPECT_TRUE(anim().IsName("Idle"));
    EXPECT_FALSE(Child("Trail").activeSelf());
    EXPECT_FALSE(blade.enabled());
    EXPECT_NEAR(Child("Body/Sword").transform().localRotation().EulerZ(), 0.0f, 1e-3f);
}

TEST_F(AnimatorFixture, RestartsWhenShownAgainUnlessAskedToKeepItsState) {
    anim().SetBool("isAttacking", true);
    Advance(3);
    scene_->Get("Swordsman").SetActive(false);
    scene_->Get("Swordsman").SetActive(true);
    EXPECT_TRUE(anim().IsName("Idle"));
    EXPECT_FALSE(anim().GetBool("isAttacking"));
    EXPECT_FLOAT_EQ(anim().normalizedTime(), 0.0f);

    anim().SetKeepStateOnDisable(true);
    anim().SetBool("isAttacking", true);
    Advance(3);
    scene_->Get("Swordsman").SetActive(false);
    scene_->Get("Swordsman").SetActive(true);
    EXPECT_TRUE(anim().IsName("Attack"));
    EXPECT_TRUE(anim().GetBool("isAttacking"));
}

TEST_F(AnimatorFixture, UnknownParametersAreLoggedOnceAndIgnored) {
    std::vector<std::string> lines;
    auto old = Log::SetSink([&lines](std::string_view l) { lines.emplace_back(l); });
    anim().SetBool("isRuning", true);
    anim().SetBool("isRuning", true);
    anim().SetInteger("isRunning", 3);  // wrong type
    EXPECT_FALSE(anim().GetBool("isRuning"));
    EXPECT_FALSE(anim().GetBool("isRunning"));
    Log::SetSink(old);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"isRuning\" does not exist"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"isRunning\" has another type"), std::string::npos) << lines[1];
}

TEST_F(AnimatorFixture, FrameLoopDrivesTheAnimatorOnGameTime) {
    anim().SetBool("isAttacking", true);
    scene_->RunSeconds(0.25f);
    EXPECT_TRUE(anim().IsName("Attack"));
    EXPECT_NEAR(anim().normalizedTime(), 0.5f - 2 * Time::kFrameSeconds / 0.5f,
                2 * Time::kFrameSeconds / 0.5f + 1e-4f);
    Time::SetTimeScale(0);
    const float held = anim().normalizedTime();
    scene_->RunFrames(30);
    EXPECT_FLOAT_EQ(anim().normalizedTime(), held) << "paused";
}

}  // namespace
}  // namespace eng
