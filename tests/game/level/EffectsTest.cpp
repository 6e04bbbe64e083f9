// Floating digits, one-shot effects, the pig's firework, timed self-destruction and spinning.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/time/Time.h"
#include "game/level/EffectController.h"
#include "game/level/FireworkController.h"
#include "game/level/NumberController.h"
#include "game/level/Rotate.h"
#include "game/level/SelfDestruction.h"
#include "tests/game/level/PoolTestUtil.h"

using eng::GameObject;
using eng::Quat;
using eng::Scene;
using eng::TestScene;
using eng::Vec3;

namespace {

// Frames until `o` is hidden (at most `limit`); -1 if it never hides.
int FramesUntilHidden(TestScene& t, GameObject& o, int limit) {
    // The check comes after each frame, so the result is the number of frames run, counted from 1.
    // Each call continues from where the scene stands: a call with limit 47 that returns -1 has
    // still run 47 frames.
    for (int frame = 1; frame <= limit; ++frame) {
        t.Frame();
        if (!o.activeSelf()) return frame;
    }
    return -1;
}

template <class C, class... Args>
eng::ObjectTemplate With(const char* name, Args... args) {
    // Captures by value because the pool runs this after With() has returned. Only the pointer of
    // name is copied, so the text must live on, as a string literal does.
    return [=](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject(name);
        o.AddComponent<C>(args...);
        return o;
    };
}

TEST(NumberController, ADigitRisesTwoUnitsAndHidesAfterEightTenthsOfASecond) {
    TestScene t([](Scene& s) { pooltest::AddPooler(s, {{"Number7", With<NumberController>("7"), 2}}); });
    t.Frame();
    GameObject* digit = ObjectPooler::Instance->SpawnFromPool("Number7", {3, 1.5f, 0}, Quat::Identity(), 1);
    ASSERT_NE(digit, nullptr);
    EXPECT_EQ(digit->GetComponent<NumberController>()->GetSpeed(), NumberController::kRiseSpeed);

    // Stops one frame before the end to show that the digit is still visible at 47/60 s.
    EXPECT_EQ(FramesUntilHidden(t, *digit, 47), -1);
    // 47 frames at 2.5 units a second give a rise of about 1.958, so y is about 3.458.
    EXPECT_NEAR(digit->transform().position().y, 1.5f + 2.5f * 47 / 60, 1e-4f);
    EXPECT_EQ(FramesUntilHidden(t, *digit, 1), 1);  // 48 frames = 0.8 s
    // 0.8 s at 2.5 units a second is the full rise of 2, from 1.5 to 3.5.
    EXPECT_NEAR(digit->transform().position().y, 3.5f, 1e-4f);
    EXPECT_EQ(digit->transform().position().x, 3);

    t.RunFrames(30);  // hidden digits stay where they stopped
    EXPECT_NEAR(digit->transform().position().y, 3.5f, 1e-4f);
}

TEST(NumberController, PausedDigitsNeitherRiseNorVanish) {
    TestScene t([](Scene& s) { pooltest::AddPooler(s, {{"Number1", With<NumberController>("1"), 1}}); });
    t.Frame();
    GameObject* digit = ObjectPooler::Instance->SpawnFromPool("Number1", {}, Quat::Identity(), 1);
    // 24 frames are 0.4 s, half of the digit's life, and lift it by 2.5 * 0.4 = 1.
    t.RunFrames(24);
    eng::Time::SetTimeScale(0);
    // Two seconds' worth of frames, well over the 0.8 s life, so a digit that ignored the pause
    // would be hidden by now.
    t.RunFrames(120);
    EXPECT_TRUE(digit->activeSelf());
    EXPECT_NEAR(digit->transform().position().y, 1.0f, 1e-4f);
    eng::Time::SetTimeScale(1);
    // The pause used up nothing: 24 of the 48 frames were spent before it and 24 remain.
    EXPECT_EQ(FramesUntilHidden(t, *digit, 60), 24);
}

TEST(EffectController, AnEffectHidesAfterItsOwnTimeFromEachHandOut) {
    for (float seconds : {0.25f, 0.5f, 1.0f, 2.0f}) {
        SCOPED_TRACE(seconds);
        TestScene t([=](Scene& s) {
            pooltest::AddPooler(s, {{"Hit", With<EffectController>("hit", seconds), 1}});
        });
        t.Frame();
        GameObject* fx = ObjectPooler::Instance->SpawnFromPool("Hit", {}, Quat::Identity(), 1);
        ASSERT_NE(fx, nullptr);
        // Adding 0.5 before the cast rounds to the nearest frame instead of cutting off; 0.25 s
        // gives 15 frames.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        // Ten spare frames let an effect that hides late report its real count instead of -1.
        EXPECT_EQ(FramesUntilHidden(t, *fx, frames + 10), frames);
        // Its next turn gets the full time again.
        ObjectPooler::Instance->SpawnFromPool("Hit", {}, Quat::Identity(), 1);
        // The pool holds a single object, so the second hand-out has to bring back this same fx.
        EXPECT_TRUE(fx->activeSelf());
        EXPECT_EQ(FramesUntilHidden(t, *fx, frames + 10), frames);
    }
}

TEST(FireworkController, FallsSpinningTheWayItFacesAndHidesAfterOneAndAHalfSeconds) {
    for (float facing : {1.0f, -1.0f}) {
        SCOPED_TRACE(facing);
        TestScene t([=](Scene& s) {
            GameObject& o = s.CreateObject("Firework");
            o.transform().SetPosition({0, 5, 0});
            o.transform().SetLocalScale({facing, 1, 1});
            o.AddComponent<eng::BoxCollider2D>(eng::Vec2{0.4f, 1.0f});
            o.AddComponent<eng::Rigidbody2D>().SetGravityScale(0);  // carried, not falling
            o.AddComponent<FireworkController>();
        });
        GameObject& fw = t.Get("Firework");
        // With gravity scale 0 the firework must hang still at y = 5 until it is set off.
        t.RunFrames(10);
        EXPECT_NEAR(fw.transform().position().y, 5, 1e-4f);

        t.Get<FireworkController>().ActiveFirework();
        auto& body = *fw.GetComponent<eng::Rigidbody2D>();
        EXPECT_EQ(body.gravityScale(), 1);
        t.RunFrames(30);
        EXPECT_LT(fw.transform().position().y, 4.5f);
        // Multiplying by the facing turns both spins positive, so one check covers both
        // directions.
        EXPECT_GT(body.angularVelocity() * facing, 1.0f);  // counter-clockwise when the scale is +1
        // 30 frames have already passed since the start, so 60 more make the 90 frames of 1.5 s.
        EXPECT_EQ(FramesUntilHidden(t, fw, 90), 60);       // 90 frames after it was set off
    }
}

TEST(SelfDestruction, TheObjectIsGoneItsTimeAfterItsFirstFrameEvenIfHiddenMeanwhile) {
    TestScene t([](Scene& s) {
        s.CreateObject("Dust").AddComponent<SelfDestruction>(0.5f);
        GameObject& hidden = s.CreateObject("Spark");
        hidden.AddComponent<SelfDestruction>(0.25f);
        s.CreateObject("Child", &hidden);
    });
    t.Frame();  // the first frame: Start sets the clocks going
    t.Get("Spark").SetActive(false);
    // One frame short of the 15 that make 0.25 s, so the hidden object must still exist.
    t.RunFrames(14);
    EXPECT_NE(t.Find("Spark"), nullptr);
    t.Frame();  // 15 frames = 0.25 s after the first
    EXPECT_EQ(t.Find("Spark"), nullptr);
    // The child has no timer of its own and goes with its parent.
    EXPECT_EQ(t.Find("Child"), nullptr);
    EXPECT_NE(t.Find("Dust"), nullptr);
    // 15 + 14 = 29 frames after the first, one short of the 30 that make up the 0.5 s of "Dust".
    t.RunFrames(14);
    EXPECT_NE(t.Find("Dust"), nullptr);
    t.Frame();
    EXPECT_EQ(t.Find("Dust"), nullptr);
}

TEST(Rotate, SpinsByTwoAndAHalfDegreesPerUnitOfSpeedEachSecond) {
    TestScene t([](Scene& s) {
        GameObject& o = s.CreateObject("Wheel");
        o.transform().SetLocalRotation(Quat::Euler(0, 0, 10));
        o.AddComponent<Rotate>(4.0f);
        s.CreateObject("Backwards").AddComponent<Rotate>(-20.0f);
    });
    t.RunFrames(60);
    // Speed 4 turns 4 * 2.5 = 10 degrees in this second, added to the starting 10. The other
    // object turns -20 * 2.5 = -50 from zero.
    EXPECT_NEAR(t.Get("Wheel").transform().rotation().EulerZ(), 20, 1e-3f);
    EXPECT_NEAR(t.Get("Backwards").transform().rotation().EulerZ(), -50, 1e-3f);
    t.RunFrames(60 * 60);  // a minute: many turns round, still a unit rotation at the right angle
    const Quat q = t.Get("Wheel").transform().rotation();
    // Thousands of small turns are multiplied together here, and a rotation that drifted from unit
    // length would show up in this sum.
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1, 1e-5f);
    // 60 s at 10 degrees a second add 600 to the 20, and taking off two full turns leaves -100,
    // the form in which EulerZ() reports it. The tolerance is wider than above because rounding
    // adds up over 3600 frames.
    EXPECT_NEAR(q.EulerZ(), 20 + 600 - 720, 0.05f);
}

}  // namespace
