#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "engine/audio/SoundBank.h"
#include "game/bot/LevelRun.h"
#include "game/replay/ReplayFile.h"

namespace {

constexpr const char* kUsage =
    "usage: castlewatch replay FILE [--headless]\n"
    "  Plays back a recorded level (play --record FILE, or one of the last levels played in the\n"
    "  window, kept in <data dir>/replays/). In the window: Space pauses, . steps one frame while\n"
    "  paused, 1 / 2 / 4 play at normal, double and four times the speed.\n"
    "  --headless plays it without a window and prints the outcome as JSON, as the recorded run\n"
    "  did; it exits 1 when the state hash at the end is not the recorded one.\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "castlewatch replay: %s\n%s", message.c_str(), kUsage);
    return 2;
}

std::string Hex(std::uint64_t v) {
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

}  // namespace

int RunReplayCommand(const Args& args) {
    std::string path;
    bool headless = false;
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (a == "--headless") {
            headless = true;
        } else if (!a.empty() && a[0] == '-') {
            return Fail("unknown option \"" + a + "\"");
        } else if (path.empty()) {
            path = a;
        } else {
            return Fail("one replay at a time (\"" + a + "\" is one too many)");
        }
    }
    if (path.empty()) return Fail("which replay? FILE is missing");

    ReplayFile::ReadResult read = ReplayFile::Load(path);
    if (!read.file) {
        std::fprintf(stderr, "castlewatch replay: %s\n", read.error.c_str());
        return 1;
    }
    const ReplayFile& file = *read.file;
    if (std::string why = file.Playable(); !why.empty()) {
        std::fprintf(stderr, "castlewatch replay: %s: %s\n", path.c_str(), why.c_str());
        return 1;
    }
    if (!headless) return RunReplayWindow(file);

    // Nothing is heard, so nothing is synthesized.
    eng::SoundBank::SkipSynthesis();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    LevelRun::Options o;
    o.replay = &file;
    LevelRun::Outcome out;
    {
        LevelRun run(o);
        out = run.Play();
    }
    std::printf("%s\n", out.ToJson().c_str());
    if (!out.error.empty()) {
        std::fprintf(stderr, "castlewatch replay: %s\n", out.error.c_str());
        return 1;
    }
    if (out.stateHash != file.stateHash) {
        std::fprintf(stderr,
                     "castlewatch replay: the level came out differently: state hash %s after %d frames, "
                     "recorded %s after %u\n",
                     Hex(out.stateHash).c_str(), out.frames, Hex(file.stateHash).c_str(), file.frames);
        return 1;
    }
    return 0;
}
