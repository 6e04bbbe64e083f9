/*
 * Checks one recorded level and plays it back, either in a window or headless. The file must load,
 * call itself playable and name a level that exists before either way is taken. The headless way
 * prints the outcome as JSON and then compares state hashes, so a playback that drifted from its
 * recording ends in a failure code.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/HeadlessRun.h"
#include "game/bot/LevelRun.h"
#include "game/profile/Constants.h"
#include "game/replay/ReplayFile.h"

namespace {

std::string Hex(std::uint64_t v) {
    // Sixteen digits and the closing NUL: 255 becomes 00000000000000ff, so two hashes line up
    // digit by digit.
    char b[17];
    std::snprintf(b, sizeof b, "%016llx", static_cast<unsigned long long>(v));
    return b;
}

}  // namespace

int RunReplayCommand(const ParsedArgs& args) {
    const Verb& verb = FindVerb("replay");
    if (args.positional.empty()) return UsageError(verb, "which replay? FILE is missing");
    if (args.positional.size() > 1)
        return UsageError(verb, "one replay at a time (\"" + args.positional[1] + "\" is one too many)");
    const std::string& path = args.positional[0];
    const bool headless = args.Has("--headless");

    ReplayFile::ReadResult read = ReplayFile::Load(path);
    if (!read.file) {
        std::fprintf(stderr, "castlewatch replay: %s\n", read.error.c_str());
        return kExitFailure;
    }
    // Refers into read, and the run options below keep a pointer to it, so read has to outlive the
    // playback.
    const ReplayFile& file = *read.file;
    if (std::string why = file.Playable(); !why.empty()) {
        std::fprintf(stderr, "castlewatch replay: %s: %s\n", path.c_str(), why.c_str());
        return kExitFailure;
    }
    // Refused, not played as the nearest level there is: that would be another level's replay.
    if (const int last = Constants().MAX_MAP_LEVEL; file.level > last) {
        std::fprintf(stderr, "castlewatch replay: %s: a replay of level %d, and the levels are 1..%d\n",
                     path.c_str(), file.level, last);
        return kExitFailure;
    }
    // Branches off before the headless drivers are chosen, as those are meant for the run without
    // a window.
    if (!headless) return RunReplayWindow(file);

    UseHeadlessDrivers();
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
        return kExitFailure;
    }
    if (out.stateHash != file.stateHash) {
        std::fprintf(stderr,
                     "castlewatch replay: the level came out differently: state hash %s after %d frames, "
                     "recorded %s after %u\n",
                     Hex(out.stateHash).c_str(), out.frames, Hex(file.stateHash).c_str(), file.frames);
        return kExitFailure;
    }
    return kExitOk;
}
