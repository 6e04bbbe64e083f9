// Frame cost of the core loop and its heap allocations once warmed up (must be 0).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/AllocCounter.h"
#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace {

using eng::Scene;
using eng::Time;

// Walks back and forth like an enemy on the field.
class Walker : public eng::Component {
public:
    float speed = 1.5f;
    void Update() override {
        eng::Transform& t = transform();
        t.Translate({speed * Time::deltaTime(), 0, 0});
        if (std::fabs(t.localPosition().x) > 10) speed = -speed;
    }
};

// A pooled effect: hidden by its own scheduled "Deactive", with a short rising sequence.
class PooledEffect : public eng::Component {
public:
    int ticks = 0;
    PooledEffect() {
        ExposeMethod("Deactive", [this] { gameObject().SetActive(false); });
    }
    eng::Routine Rise() {
        for (int i = 0; i < 3; ++i) {
            ++ticks;
            co_await eng::WaitForSeconds{0.2f};
        }
        co_await eng::NextFrame{};
        ++ticks;
    }
};

// Hands its child effect out again every second, the way the pool does: new use, show,
// schedule the hide, start the sequence.
class EffectSpawner : public eng::Component {
public:
    float period = 1.0f;
    float phase = 0;
    eng::GameObject* effect = nullptr;
    void Update() override {
        phase += Time::deltaTime();
        if (phase < period) return;
        phase -= period;
        effect->BeginNewUse();
        effect->SetActive(true);
        auto* fx = effect->GetComponent<PooledEffect>();
        fx->Invoke("Deactive", 0.75f);
        fx->StartCoroutine(fx->Rise());
    }
};

void BuildEffects(Scene& s, int n, float period = 1.0f) {
    for (int i = 0; i < n; ++i) {
        auto& root = s.CreateObject("spawner");
        auto& child = s.CreateObject("effect", &root);
        child.AddComponent<PooledEffect>();
        child.SetActive(false);
        auto& sp = root.AddComponent<EffectSpawner>();
        sp.effect = &child;
        sp.period = period;
        sp.phase = period * static_cast<float>(i % 60) / 60.0f;  // spread the hand-outs over frames
    }
}

void RunFrames(benchmark::State& state) {
    for (int i = 0; i < 240; ++i) eng::Engine::Frame();  // warm-up: pools and lists reach size
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = eng::AllocCounter::Count();
        eng::Engine::Frame();
        allocs += eng::AllocCounter::Count() - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    state.counters["objects"] = static_cast<double>(eng::Engine::scene()->objectCount());
}

void BM_Frame_2000Updating(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::TestScene t([n](Scene& s) {
        for (int i = 0; i < n; ++i) {
            auto& o = s.CreateObject("walker");
            o.transform().SetPosition({static_cast<float>(i % 20) - 10.0f, 0, 0});
            o.AddComponent<Walker>();
        }
    });
    RunFrames(state);
}
BENCHMARK(BM_Frame_2000Updating)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Same count, but every object is a pooled effect with calls and sequences in flight.
void BM_Frame_2000PooledWithScheduler(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::TestScene t([n](Scene& s) { BuildEffects(s, n); });
    RunFrames(state);
    state.counters["pending"] = static_cast<double>(eng::Engine::scene()->scheduler().pendingCount());
}
BENCHMARK(BM_Frame_2000PooledWithScheduler)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Handed out again every 0.25 s, well inside the 0.75 s hide and the sequence's 0.6 s: every
// hand-out leaves stale calls and sequences behind, which must not pile up or allocate.
void BM_Frame_2000PooledReusedEarly(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::TestScene t([n](Scene& s) { BuildEffects(s, n, 0.25f); });
    RunFrames(state);
    state.counters["pending"] = static_cast<double>(eng::Engine::scene()->scheduler().pendingCount());
}
BENCHMARK(BM_Frame_2000PooledReusedEarly)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
