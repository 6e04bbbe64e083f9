/*
 * Turns the words after `play` into the options of one headless level run, plays it and prints the
 * outcome as JSON. Bad values, an unusable recording target and an unusable data directory are
 * refused before the run is built. Wrong words go through UsageError, while a failed run,
 * recording or save gives a message on stderr and a failure code. In those later cases the outcome
 * has already gone to stdout, so a script can read it whatever the exit code.
 */
#include <cstdio>
#include <memory>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/HeadlessRun.h"
#include "engine/core/SafeFile.h"
#include "engine/platform/Storage.h"
#include "game/bot/LevelRun.h"
#include "game/replay/ReplayFile.h"

int RunPlayCommand(const ParsedArgs& args) {
    const Verb& verb = FindVerb("play");
    if (!args.positional.empty()) return UsageError(verb, "unexpected \"" + args.positional[0] + "\"");
    LevelRun::Options o;
    o.bot = args.Has("--bot");
    o.trace = args.Has("--trace");
    long long whole = 0;
    if (auto v = args.Get("--player")) {
        if (!PlayerModel::Parse(*v, o.player))
            return UsageError(verb, "--player is expert or casual, not \"" + *v + "\"");
        // Naming a player switches the bot on, and this has to happen before the default profile
        // is chosen further down: `--player casual` alone then gets the stage profile, not a new
        // player's.
        o.bot = true;
    }
    if (auto v = args.Get("--reaction-ms")) {
        if (!ParseWhole(*v, whole) || whole < 0 || whole > PlayerModel::kMaxReactionMs)
            return UsageError(verb, "--reaction-ms wants 0 to " +
                                        std::to_string(PlayerModel::kMaxReactionMs) +
                                        " milliseconds, not \"" + *v + "\"");
        // Tests the player parsed above, so --player has to be handled before this option; their
        // order on the command line makes no difference.
        if (!o.player.casual()) return UsageError(verb, "--reaction-ms goes with --player casual");
        o.player.reactionMs = static_cast<int>(whole);
    }
    if (auto v = args.Get("--level")) {
        if (!ParseWhole(*v, whole) || whole < 1 || whole > 75)
            return UsageError(verb, "--level wants a map level from 1 to 75, not \"" + *v + "\"");
        o.level = static_cast<int>(whole);
    } else {
        return UsageError(verb, "--level is missing");
    }
    if (auto v = args.Get("--stage-level")) {
        if (!ParseWhole(*v, whole) || whole < 1 || whole > 75)
            return UsageError(verb, "--stage-level wants a map level from 1 to 75, not \"" + *v + "\"");
        o.stageLevel = static_cast<int>(whole);
    }
    if (auto v = args.Get("--seed")) {
        if (!ParseWhole(*v, whole) || whole < 0)
            return UsageError(verb, "--seed wants a whole number, not \"" + *v + "\"");
        o.seed = static_cast<std::uint64_t>(whole);
    }
    if (auto v = args.Get("--data-dir")) {
        if (v->empty()) return UsageError(verb, "--data-dir needs a directory");
        o.dataDir = *v;
    }
    if (auto v = args.Get("--max-seconds")) {
        double s = 0;
        // Written as !(s > 0) so that a NaN is refused along with zero and negative numbers: every
        // ordered comparison with NaN is false.
        if (!ParseNumber(*v, s) || !(s > 0) || s > 36000)
            return UsageError(verb, "--max-seconds wants game seconds from 0 to 36000, not \"" + *v + "\"");
        o.maxSeconds = static_cast<float>(s);
    }
    if (auto v = args.Get("--profile")) {
        if (*v == "new")
            o.profile = LevelRun::Profile::New;
        else if (*v == "stage")
            o.profile = LevelRun::Profile::Stage;
        else if (*v == "saved")
            o.profile = LevelRun::Profile::Saved;
        else if (*v == "owned")
            o.profile = LevelRun::Profile::Owned;
        else
            return UsageError(verb, "--profile is new, stage, owned or saved, not \"" + *v + "\"");
    } else {
        // A data directory outranks the bot: `--bot --data-dir DIR` plays the saved profile,
        // `--bot` alone the stage one, and with neither it is a new player's.
        o.profile = !o.dataDir.empty() ? LevelRun::Profile::Saved
                    : o.bot            ? LevelRun::Profile::Stage
                                       : LevelRun::Profile::New;
    }
    // Only a profile named on the command line can fail here, because the default picks Saved only
    // when there is a directory.
    if (o.profile == LevelRun::Profile::Saved && o.dataDir.empty())
        return UsageError(verb, "--profile saved needs --data-dir");
    std::string recordPath;
    if (auto v = args.Get("--record")) {
        if (v->empty()) return UsageError(verb, "--record needs a file");
        recordPath = *v;
        o.record = true;
    }

    // Refused before the level is played, not after.
    std::string error;
    if (o.record && eng::SafeFile::Target(recordPath, error).empty()) {
        std::fprintf(stderr, "castlewatch play: cannot record: %s\n", error.c_str());
        return kExitFailure;
    }
    // The same string is input and output, so from here on the options hold the resolved
    // directory.
    if (!o.dataDir.empty() && !eng::Storage::Resolve(o.dataDir, o.dataDir, error)) {
        std::fprintf(stderr, "castlewatch play: %s\n", error.c_str());
        return kExitFailure;
    }

    UseHeadlessDrivers();

    LevelRun::Outcome out;
    std::string recordError;
    {
        LevelRun run(o);
        out = run.Play();
        // A run that ended in an error leaves no replay, so recordError and out.error are never
        // both set. The replay has to be taken inside this block, while the run is still alive.
        if (o.record && out.error.empty()) run.TakeReplay().Save(recordPath, &recordError);
    }
    std::printf("%s\n", out.ToJson().c_str());
    if (!recordError.empty()) {
        std::fprintf(stderr, "castlewatch play: the replay was not kept: %s\n", recordError.c_str());
        return 1;
    }
    if (!out.error.empty()) {
        std::fprintf(stderr, "castlewatch play: %s\n", out.error.c_str());
        return kExitFailure;
    }
    if (out.saved == false) {
        std::fprintf(stderr, "castlewatch play: the game could not be saved: %s\n", out.saveError.c_str());
        return kExitFailure;
    }
    return kExitOk;
}
