/*
 * Steps a particle system through simulated time and checks how many particles are alive, whether
 * it still emits and where its particles end up. Most tests take settings that emit nothing,
 * switch on the feature under test, call Play and then Simulate in steps of a sixtieth of a
 * second, so that the expected counts can be worked out by hand. One test puts the system in a
 * scene instead, where frames, the time scale and the object's active state drive it. The presets
 * are checked only against loose limits.
 */
#include <gtest/gtest.h>

#include "engine/core/TestScene.h"
#include "engine/render/ParticlePresets.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

namespace eng {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The 100 s lifetime and 10 s duration outlast the runs made with them here, so unless a test
// shortens one, the live count equals the number born.
ParticleSettings Base() {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.duration = 10;
    s.startLifetime = {100, 100};
    s.maxParticles = 500;
    return s;
}

// Advances the system it is given, so calls add up: two calls with 30 frames end at frame 60.
int CountAfter(ParticleSystem& ps, int frames) {
    for (int i = 0; i < frames; ++i) ps.Simulate(kDt);
    return ps.particleCount();
}

TEST(ParticleSystem, EmitsByRateBurstAndLifetime) {
    struct Case {
        const char* what;
        float rate;
        std::vector<ParticleBurst> bursts;
        float lifetime;
        int maxParticles;
        int frames;
        int expected;
    };
    // In the "burst cycles" row, 4 particles come three times, 0.25 s apart: 12 by 0.5 s. The
    // later burst is due at frame 30, so it is checked at 29 and 31, clear of rounding in the
    // summed steps.
    const Case cases[] = {
        {"rate 10/s for 1 s", 10, {}, 100, 500, 60, 10},
        {"rate 10/s for 3 s", 10, {}, 100, 500, 180, 30},
        {"rate 7.5/s for 2 s", 7.5f, {}, 100, 500, 120, 15},
        {"burst at start", 0, {{0, 25, 1, 0}}, 100, 500, 1, 25},
        {"burst later not yet", 0, {{0.5f, 5, 1, 0}}, 100, 500, 29, 0},
        {"burst later", 0, {{0.5f, 5, 1, 0}}, 100, 500, 31, 5},
        {"burst cycles", 0, {{0, 4, 3, 0.25f}}, 100, 500, 60, 12},
        {"rate and burst", 10, {{0, 20, 1, 0}}, 100, 500, 60, 30},
        {"lifetime bounds the count", 20, {}, 0.5f, 500, 120, 10},
        {"pool caps the count", 0, {{0, 80, 1, 0}}, 100, 50, 1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleSettings s = Base();
        s.rateOverTime = c.rate;
        s.bursts = c.bursts;
        s.startLifetime = {c.lifetime, c.lifetime};
        s.maxParticles = c.maxParticles;
        ParticleSystem ps(s);
        ps.Play();
        int n = CountAfter(ps, c.frames);
        // 20 per second living 0.5 s gives 10 alive, but a birth and a death can fall on
        // neighbouring frames, hence the tolerance. It is chosen by the row's text, so renaming
        // that row makes the check exact.
        if (std::string(c.what) == "lifetime bounds the count")
            EXPECT_NEAR(n, c.expected, 1);
        else
            EXPECT_EQ(n, c.expected);
    }
}

TEST(ParticleSystem, LoopingRepeatsBurstsAndOneShotStops) {
    ParticleSettings s = Base();
    s.duration = 1;
    s.bursts = {{0, 10, 1, 0}};
    s.looping = true;
    ParticleSystem loop(s);
    loop.Play();
    EXPECT_EQ(CountAfter(loop, 61), 20);  // bursts at 0 s and at 1 s
    EXPECT_TRUE(loop.isEmitting());

    s.looping = false;
    ParticleSystem once(s);
    once.Play();
    EXPECT_EQ(CountAfter(once, 180), 10);
    EXPECT_FALSE(once.isEmitting());
    EXPECT_TRUE(once.isAlive());  // its particles still live
}

TEST(ParticleSystem, StopKeepsOrClearsAndZeroTimeFreezes) {
    ParticleSettings s = Base();
    s.rateOverTime = 30;
    ParticleSystem ps(s);
    ps.Play();
    // 30 per second for half a second gives 15.
    int n = CountAfter(ps, 30);
    EXPECT_EQ(n, 15);
    ps.Simulate(0);  // paused game: nothing moves, nothing is born
    EXPECT_EQ(ps.particleCount(), 15);
    ps.Stop();
    // A plain Stop only ends emission: 30 more frames would otherwise add another 15.
    EXPECT_EQ(CountAfter(ps, 30), 15);
    ps.Stop(true);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, SameSeedReplaysExactlyAndGravityPulls) {
    ParticleSettings s = Base();
    s.rateOverTime = 20;
    s.startSpeed = {1, 3};
    s.spreadDeg = 60;
    // After about 1.5 s the fastest particle has risen at most 3 * 1.5 = 4.5 units and been pulled
    // down 0.5 * 10 * 1.5 * 1.5 = 11.25.
    s.gravity = {0, -10};
    auto run = [&](std::uint32_t seed) {
        ParticleSystem ps(s);
        ps.SetRandomSeed(seed);
        ps.Play();
        CountAfter(ps, 90);
        std::vector<Vec2> out;
        for (int i = 0; i < ps.particleCount(); ++i) out.push_back(ps.particlePosition(i));
        return out;
    };
    auto a = run(7), b = run(7), c = run(8);
    // 20 per second for 90 frames gives 30. A wrong size ends the test here, before a[0] is read.
    ASSERT_EQ(a.size(), 30u);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The oldest particles have fallen below the emitter despite starting upwards.
    EXPECT_LT(a[0].y, 0);
}

TEST(ParticleSystem, RunsOnGameTimeAndRestartsWhenShown) {
    TestScene t([](Scene& s) {
        ParticleSettings p = Base();
        p.rateOverTime = 60;
        s.CreateObject("fx").AddComponent<ParticleSystem>(p);
    });
    auto& ps = t.Get<ParticleSystem>();
    t.RunFrames(60);
    EXPECT_NEAR(ps.particleCount(), 60, 1);
    Time::SetTimeScale(0);
    t.RunFrames(60);
    EXPECT_NEAR(ps.particleCount(), 60, 1);
    // The time scale is static, not part of the scene, so it must be put back before more frames
    // are counted.
    Time::SetTimeScale(1);
    t.Get("fx").SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    t.Get("fx").SetActive(true);
    t.RunFrames(30);
    // 30 rather than 90 shows that emission began again from nothing.
    EXPECT_NEAR(ps.particleCount(), 30, 1);
}

TEST(ParticleSystem, PresetsProduceParticles) {
    for (auto make : {ParticlePresets::Hearts, ParticlePresets::Tears, ParticlePresets::Smoke,
                      ParticlePresets::Sparks, ParticlePresets::Fireworks}) {
        ParticleSystem ps(make());
        ps.Play();
        int peak = 0;
        for (int i = 0; i < 120; ++i) {
            ps.Simulate(kDt);
            // The peak is kept because particles from an early burst may be gone by the last
            // frame.
            peak = std::max(peak, ps.particleCount());
        }
        EXPECT_GT(peak, 5);
        EXPECT_LE(peak, ps.settings().maxParticles);
    }
}

}  // namespace
}  // namespace eng
