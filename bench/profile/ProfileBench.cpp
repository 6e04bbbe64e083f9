// Save and load of the profile. The file benchmarks include the flush to disk that every
// save pays for (temporary file, fsync, rename, directory fsync), so they measure the disk
// as much as the code; the stream ones measure the code alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosStream.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"

namespace {

GameInfos Profile() {
    GameInfos g = Constants().GetDefaultGameInfos();
    g.level = 37, g.totalCoins = 123456, g.pet = "GORIG", g.sword = "SWORD8", g.helmet = "HELMET7";
    for (int i = 0; i < 75; ++i) (*g.levelStars)[i] = i % 4;
    return g;
}

struct TempDataDir {
    TempDataDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "cw-bench-XXXXXX").string();
        path = mkdtemp(tmpl.data());
        SaveLoadSystem::SetDataDirectory(path);
    }
    ~TempDataDir() { std::filesystem::remove_all(path); }
    std::string path;
};

void BM_WriteStream(benchmark::State& state) {
    const GameInfos g = Profile();
    for (auto _ : state) benchmark::DoNotOptimize(GameInfosStream::Write(g));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(GameInfosStream::Write(g).size()));
}
BENCHMARK(BM_WriteStream);

void BM_ReadStream(benchmark::State& state) {
    const auto bytes = GameInfosStream::Write(Profile());
    for (auto _ : state) benchmark::DoNotOptimize(GameInfosStream::Read(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadStream);

// The general reader alone, as a save in another layout is read.
void BM_ReadStreamGeneral(benchmark::State& state) {
    const auto bytes = GameInfosStream::Write(Profile());
    for (auto _ : state) benchmark::DoNotOptimize(GameInfosStream::ReadAnyLayout(bytes));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_ReadStreamGeneral);

void BM_SaveGame(benchmark::State& state) {
    TempDataDir dir;
    const GameInfos g = Profile();
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoadSystem::SaveGame(g));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

void BM_LoadGame(benchmark::State& state) {
    TempDataDir dir;
    SaveLoadSystem::SaveGame(Profile());
    for (auto _ : state) benchmark::DoNotOptimize(SaveLoadSystem::LoadGame());
}
BENCHMARK(BM_LoadGame)->Unit(benchmark::kMicrosecond);

// The whole start-up of a scene's profile: load the file, derive every statistic.
void BM_ProfileStartUp(benchmark::State& state) {
    TempDataDir dir;
    SaveLoadSystem::SaveGame(Profile());
    Constants table;
    table.Awake();
    KnightInfosController k;
    k.Awake();
    for (auto _ : state) {
        k.Start();
        benchmark::DoNotOptimize(k.finalCoolDownTime);
    }
}
BENCHMARK(BM_ProfileStartUp)->Unit(benchmark::kMicrosecond);

void BM_GetInfos(benchmark::State& state) {
    Constants table;
    table.Awake();
    KnightInfosController k;
    k.Awake();
    k.LoadProfile(Profile());
    for (auto _ : state) {
        k.GetInfos();
        benchmark::DoNotOptimize(k.damage);
    }
}
BENCHMARK(BM_GetInfos);

}  // namespace
