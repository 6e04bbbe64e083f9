#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/AllocCounter.h"
#include "engine/core/TestScene.h"

namespace {

const std::string kRecipes = std::string(CW_CONTENT_DIR) + "/audio";

// What start-up pays: reading and synthesizing every recipe in content/audio.
void BM_BuildAllClips(benchmark::State& state) {
    for (auto _ : state) {
        eng::SoundBank bank;
        auto report = bank.LoadDirectory(kRecipes);
        benchmark::DoNotOptimize(report.built);
    }
}
BENCHMARK(BM_BuildAllClips)->Unit(benchmark::kMillisecond);

// The same, one clip after another on one thread, to see what the parallel build saves.
void BM_RenderAllClipsSerially(benchmark::State& state) {
    eng::SoundBank bank;
    bank.LoadDirectory(kRecipes);
    for (auto _ : state) {
        for (const auto& name : bank.names()) {
            eng::SoundBank one;
            std::string file = kRecipes + "/" + name + ".json";
            FILE* f = std::fopen(file.c_str(), "rb");
            std::string text;
            char buf[4096];
            for (std::size_t n; f && (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
            if (f) std::fclose(f);
            benchmark::DoNotOptimize(one.AddRecipe(file, text));
        }
    }
}
BENCHMARK(BM_RenderAllClipsSerially)->Unit(benchmark::kMillisecond);

// Handing every clip to SDL2_mixer (converted to the device's rate and channels).
void BM_PrepareAllClips(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto previous = eng::AudioDevice::Install(eng::AudioDevice::OpenDefault());
    for (auto _ : state) {
        state.PauseTiming();
        auto bank = std::make_unique<eng::SoundBank>();
        bank->LoadDirectory(kRecipes);
        state.ResumeTiming();
        bank->PrepareAll();
        state.PauseTiming();
        bank.reset();
        state.ResumeTiming();
    }
    eng::AudioDevice::Install(std::move(previous));
}
BENCHMARK(BM_PrepareAllClips)->Unit(benchmark::kMillisecond);

// A hit sound during a frame: picks a channel (stealing the oldest when all are busy) and
// starts the clip. Counts heap allocations per one-shot; the clip is prepared beforehand.
void BM_PlayOneShot(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto previous = eng::AudioDevice::Install(eng::AudioDevice::OpenDefault());
    eng::SoundBank& bank = eng::SoundBank::Shared();
    const eng::AudioClip& hit = bank.Get("enemyHitSound");
    eng::TestScene scene([](eng::Scene& s) { s.CreateObject("Sfx").AddComponent<eng::AudioSource>(); });
    auto& sfx = *scene.Get("Sfx").GetComponent<eng::AudioSource>();
    sfx.PlayOneShot(hit);  // hands the clip to the mixer once
    std::uint64_t allocs = 0;
    for (auto _ : state) {
        const std::uint64_t before = eng::AllocCounter::Count();
        sfx.PlayOneShot(hit);
        allocs += eng::AllocCounter::Count() - before;
    }
    state.counters["allocs_per_call"] = benchmark::Counter(double(allocs) / double(state.iterations()));
    eng::AudioDevice::Install(std::move(previous));
}
BENCHMARK(BM_PlayOneShot);

}  // namespace
