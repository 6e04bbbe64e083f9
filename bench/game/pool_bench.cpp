// Hand-outs from the pools once they are built: time and heap allocations (must be 0).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/AllocCounter.h"
#include "engine/core/TestScene.h"
#include "game/level/DamageNumbers.h"
#include "game/level/EffectController.h"
#include "game/level/NumberController.h"
#include "game/level/ObjectPooler.h"
#include "game/level/SpawnerController.h"

namespace {

using eng::GameObject;
using eng::Scene;

template <class C>
eng::ObjectTemplate With(std::string name) {
    return [name](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject(name);
        o.AddComponent<C>();
        return o;
    };
}

// A pooled object that only takes the hand-out: the pool's own cost, without the scheduling
// a real digit or effect adds (which BM_FrameWithHits covers with frames running).
class Plain : public eng::Component, public IPooledObject {
public:
    void OnObjectSpawn() override { ++spawns; }
    int spawns = 0;
};

void BuildPlainPools(Scene& s) {
    GameObject& o = s.CreateObject("Pooler");
    auto& pooler = o.AddComponent<ObjectPooler>();
    for (char c = '0'; c <= '9'; ++c)
        pooler.pools.push_back({std::string("Number") + c, With<Plain>(std::string(1, c)), 30});
    pooler.pools.push_back({"Blood", With<Plain>("Blood"), 20});
    o.AddComponent<SpawnerController>();
}

// A level's pools: the ten digits and a handful of effects, sizes as a busy level needs.
void BuildLevelPools(Scene& s) {
    GameObject& o = s.CreateObject("Pooler");
    auto& pooler = o.AddComponent<ObjectPooler>();
    for (char c = '0'; c <= '9'; ++c)
        pooler.pools.push_back({std::string("Number") + c, With<NumberController>(std::string(1, c)), 30});
    for (const char* tag : {"Blood", "WoodDust", "Hit", "Hit_A", "Skull", "Smoke", "Bats", "Star", "Heart"})
        pooler.pools.push_back({tag, With<EffectController>(tag), 20});
    o.AddComponent<SpawnerController>();
}

void Report(benchmark::State& state, std::uint64_t allocs) {
    state.counters["allocs_per_iter"] =
        benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
    if (allocs != 0) state.SkipWithError("hand-outs allocated on the heap");
}

void BM_SpawnFromPool(benchmark::State& state) {
    eng::TestScene t(BuildPlainPools);
    t.RunFrames(2);
    // A first round through every object, so each has had its first activation.
    for (int i = 0; i < 20; ++i)
        SpawnerController::Instance->SpawnFromPool("Blood", {}, eng::Quat::Identity(), 1);
    std::uint64_t allocs = 0;
    float x = 0;
    for (auto _ : state) {
        eng::ScopedAllocCount count;
        GameObject* o =
            SpawnerController::Instance->SpawnFromPool("Blood", {x, 1, 0}, eng::Quat::Identity(), -1);
        benchmark::DoNotOptimize(o);
        allocs += count.count();
        x += 0.01f;
    }
    Report(state, allocs);
}
BENCHMARK(BM_SpawnFromPool);

void BM_SpawnDamage(benchmark::State& state) {
    eng::TestScene t(BuildPlainPools);
    t.RunFrames(2);
    for (int i = 0; i < 40; ++i) DamageNumbers::SpawnDamage(1234567.0f, {}, 1.8f);  // wakes every digit
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        eng::ScopedAllocCount count;
        benchmark::DoNotOptimize(DamageNumbers::SpawnDamage(123.5f, {1, 0, 0}, 1.8f));
        allocs += count.count();
    }
    Report(state, allocs);
}
BENCHMARK(BM_SpawnDamage);

// A heavy moment of a battle: every frame three hits show their numbers and effects, with the
// earlier digits still rising and their hides coming due.
void BM_FrameWithHits(benchmark::State& state) {
    eng::TestScene t(BuildLevelPools);
    t.RunFrames(2);
    auto hit = [] {
        auto* s = SpawnerController::Instance;
        for (int i = 0; i < 3; ++i) {
            DamageNumbers::SpawnDamage(57.5f + static_cast<float>(i), {static_cast<float>(i), 0, 0}, 1.8f);
            s->SpawnFromPool("Blood", {static_cast<float>(i), 0.5f, 0}, eng::Quat::Identity(), 1);
            s->SpawnFromPool("Hit_A", {static_cast<float>(i), 0.5f, 0}, eng::Quat::Identity(), 1);
        }
    };
    for (int i = 0; i < 240; ++i) {  // warm-up: every object used, scheduler at its size
        hit();
        t.Frame();
    }
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        eng::ScopedAllocCount count;
        hit();
        t.Frame();
        allocs += count.count();
    }
    Report(state, allocs);
}
BENCHMARK(BM_FrameWithHits)->Unit(benchmark::kMicrosecond);

}  // namespace
