// Level 75, the heaviest (most waves, sieges and riders), played by the bot headless.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "engine/core/AllocCounter.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/bot/LevelRun.h"

namespace {

constexpr int kLevel = 75;
// Past the first waves' arrival: enemies marching, fighting at the walls, effects flying.
constexpr float kMidBattleSeconds = 25;

std::unique_ptr<LevelRun> MidBattle() {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LevelRun::Options o;
    o.level = kLevel;
    auto run = std::make_unique<LevelRun>(o);
    while (eng::Time::time() < kMidBattleSeconds && !run->Finished()) run->Step();
    return run;
}

// One frame of the battle: the bot's presses, the scene's updates, physics and UI.
void BM_Level75FrameMidBattle(benchmark::State& state) {
    eng::Log::SetSink([](std::string_view) {});
    auto run = MidBattle();
    for (auto _ : state) {
        if (run->Finished()) {
            state.PauseTiming();
            run.reset();
            run = MidBattle();
            state.ResumeTiming();
        }
        run->Step();
    }
    eng::Log::SetSink({});
}
BENCHMARK(BM_Level75FrameMidBattle)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A whole minute of the level from its start; reports game seconds per wall second.
void BM_Level75HeadlessSpeed(benchmark::State& state) {
    eng::Log::SetSink([](std::string_view) {});
    double game = 0, wall = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        LevelRun::Options o;
        o.level = kLevel;
        o.maxSeconds = 60;
        LevelRun run(o);
        run.Play();
        game += eng::Time::time();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["game_s_per_wall_s"] = wall > 0 ? game / wall : 0;
    eng::Log::SetSink({});
}
BENCHMARK(BM_Level75HeadlessSpeed)->Unit(benchmark::kMillisecond)->Iterations(3);

// Heap allocations per frame once the level is under way (the target is 0).
void BM_Level75AllocationsPerFrame(benchmark::State& state) {
    eng::Log::SetSink([](std::string_view) {});
    eng::ScopedAllocCount setup;
    auto run = MidBattle();
    // Proof the counter sees this program's allocations: building the level makes plenty.
    state.counters["allocs_to_build"] = static_cast<double>(setup.count());
    std::uint64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        if (run->Finished()) {
            state.PauseTiming();
            run.reset();
            run = MidBattle();
            state.ResumeTiming();
        }
        eng::ScopedAllocCount count;
        run->Step();
        allocs += count.count();
        ++frames;
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocs) / frames : 0;
    eng::Log::SetSink({});
}
BENCHMARK(BM_Level75AllocationsPerFrame)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace
