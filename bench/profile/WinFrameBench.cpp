// The worst logic frame of a level-75 bot win, with the save going to a real disk:
//   cw_bench_win_frame [DATA_DIR] [RUNS]
// DATA_DIR should sit on the disk players save to (not a RAM disk, where a flush is free).
// Prints the worst frame of each run, the frame the level was won on, and the worst overall.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "game/bot/LevelRun.h"
#include "game/bot/StageProfile.h"
#include "game/level/LevelManager.h"
#include "game/profile/SaveLoadSystem.h"

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::filesystem::path dir =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::current_path() / ("cw-win-frame-" + std::to_string(::getpid()));
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::filesystem::create_directories(dir);
    double worstOverall = 0;
    for (int run = 0; run < runs; ++run) {
        SaveLoadSystem::SetDataDirectory(dir.string());
        if (!SaveLoadSystem::SaveGame(StageProfile::ForLevel(75))) return 1;
        LevelRun::Options o;
        o.level = 75;
        o.profile = LevelRun::Profile::Saved;
        o.dataDir = dir.string();
        LevelRun level(o);
        double worst = 0, winFrame = 0;
        int worstAt = 0, frame = 0;
        bool wasWon = false;
        while (!level.Finished()) {
            const auto t0 = std::chrono::steady_clock::now();
            level.Step();
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            ++frame;
            const bool won = LevelManager::Instance && LevelManager::Instance->imgWin &&
                             LevelManager::Instance->imgWin->activeSelf();
            if (won && !wasWon) winFrame = ms;
            wasWon = won;
            if (ms > worst) worst = ms, worstAt = frame;
        }
        SaveLoadSystem::FlushSaves();
        const LevelRun::Outcome out = level.Current();
        std::printf("run %d: %s in %d frames; worst frame %.3f ms (frame %d); win-panel frame %.3f ms\n",
                    run + 1, out.result.c_str(), frame, worst, worstAt, winFrame);
        worstOverall = std::max(worstOverall, worst);
    }
    std::printf("worst logic frame over %d runs: %.3f ms\n", runs, worstOverall);
    if (argc <= 1) std::filesystem::remove_all(dir);
    return 0;
}
