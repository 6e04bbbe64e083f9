#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "engine/audio/SoundBank.h"
#include "game/bot/LevelRun.h"
#include "game/replay/ReplayFile.h"

namespace {

constexpr const char* kUsage =
    "usage: castlewatch play --level N [--bot] [--seed N] [--data-dir DIR] [--profile new|stage|saved]\n"
    "                        [--stage-level N] [--max-seconds S] [--trace] [--record FILE]\n"
    "  Plays a map level headless and prints the outcome as JSON. --bot plays it through the\n"
    "  on-screen buttons; without it nobody touches the controls. The profile is a new player's\n"
    "  (new), one grown for the level (stage, the default with --bot), or the save in --data-dir\n"
    "  (saved, the default when --data-dir is given). new and stage never touch a save;\n"
    "  --stage-level grows the stage profile for another level than the one played.\n"
    "  --trace writes a line a second about the knight, the castle and the foes to stderr.\n"
    "  --record FILE keeps every button press of the run in FILE (castlewatch replay FILE).\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "castlewatch play: %s\n%s", message.c_str(), kUsage);
    return 2;
}

template <class T>
bool Whole(const std::string& v, T& out) {
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && p == v.data() + v.size();
}

}  // namespace

int RunPlayCommand(const Args& args) {
    LevelRun::Options o;
    o.bot = false;
    bool levelGiven = false, profileGiven = false;
    std::string recordPath;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--bot") {
            o.bot = true;
            continue;
        }
        if (a == "--trace") {
            o.trace = true;
            continue;
        }
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        const bool valued = a == "--level" || a == "--seed" || a == "--data-dir" || a == "--profile" ||
                            a == "--max-seconds" || a == "--stage-level" || a == "--record";
        if (!valued) return Fail("unknown option \"" + a + "\"");
        if (i + 1 >= args.size()) return Fail(a + " needs a value");
        const std::string& v = args[++i];
        if (a == "--level") {
            if (!Whole(v, o.level) || o.level < 1 || o.level > 75)
                return Fail("--level wants a map level from 1 to 75, not \"" + v + "\"");
            levelGiven = true;
        } else if (a == "--stage-level") {
            if (!Whole(v, o.stageLevel) || o.stageLevel < 1 || o.stageLevel > 75)
                return Fail("--stage-level wants a map level from 1 to 75, not \"" + v + "\"");
        } else if (a == "--seed") {
            if (!Whole(v, o.seed)) return Fail("--seed wants a whole number, not \"" + v + "\"");
        } else if (a == "--record") {
            if (v.empty()) return Fail("--record needs a file");
            recordPath = v;
            o.record = true;
        } else if (a == "--data-dir") {
            if (v.empty()) return Fail("--data-dir needs a directory");
            o.dataDir = v;
        } else if (a == "--profile") {
            profileGiven = true;
            if (v == "new") o.profile = LevelRun::Profile::New;
            else if (v == "stage") o.profile = LevelRun::Profile::Stage;
            else if (v == "saved") o.profile = LevelRun::Profile::Saved;
            else return Fail("--profile is new, stage or saved, not \"" + v + "\"");
        } else {
            char* end = nullptr;
            o.maxSeconds = std::strtof(v.c_str(), &end);
            if (end == v.c_str() || *end || !(o.maxSeconds > 0) || o.maxSeconds > 36000)
                return Fail("--max-seconds wants game seconds from 0 to 36000, not \"" + v + "\"");
        }
    }
    if (!levelGiven) return Fail("--level is missing");
    if (!profileGiven)
        o.profile = !o.dataDir.empty() ? LevelRun::Profile::Saved
                    : o.bot            ? LevelRun::Profile::Stage
                                       : LevelRun::Profile::New;
    if (o.profile == LevelRun::Profile::Saved && o.dataDir.empty())
        return Fail("--profile saved needs --data-dir");

    // No window and no sound card: the level runs on the dummy drivers.
    // Nothing is heard, so nothing is synthesized.
    eng::SoundBank::SkipSynthesis();
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    LevelRun::Outcome out;
    std::string recordError;
    {
        LevelRun run(o);
        out = run.Play();
        if (o.record && out.error.empty()) run.TakeReplay().Save(recordPath, &recordError);
    }
    std::printf("%s\n", out.ToJson().c_str());
    if (!recordError.empty()) {
        std::fprintf(stderr, "castlewatch play: the replay was not kept: %s\n", recordError.c_str());
        return 1;
    }
    if (!out.error.empty()) {
        std::fprintf(stderr, "castlewatch play: %s\n", out.error.c_str());
        return 1;
    }
    return 0;
}
