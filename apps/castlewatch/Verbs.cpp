/*
 * Holds the table of verbs and turns a command line into a call of one of them. The table gives
 * each verb its help text, its options and the function to run, so parsing, help and dispatch all
 * read the same entries. RunCommandLine takes out --verbose, reads the options before the verb,
 * finds the verb, and joins the words from both sides of it for one parse against that verb's
 * options. The game itself is the entry with the empty name, chosen when no verb is given. Content
 * is loaded just before the verb runs, and only for verbs whose options include --content-dir.
 */
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/ContentSetup.h"
#include "apps/castlewatch/SaveCommand.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/Storage.h"
#include "game/profile/SaveLoadSystem.h"

#include "engine/core/Log.h"

#ifndef CW_VERSION
// Used only when the build doesn't define the macro itself.
#define CW_VERSION "0.0.0"
#endif
#ifndef CW_REPORT_TO
// Whatever the build puts here has to be a string literal, because the overview text joins it to
// its neighbours at compile time.
#define CW_REPORT_TO "https://castlewatch.example/issues"
#endif

namespace {

// The game's own options come from the engine's table, so one entry there serves both the
// parser and the help.
std::span<const Option> GameOptions() {
    // Static because the returned span only points at the elements: the list has to outlive the
    // call, and the verb table keeps that span.
    static const std::vector<Option> options = [] {
        std::vector<Option> list;
        for (const eng::AppOptionSpec& s : eng::AppOptionSpecs()) list.push_back({s.name, s.value, s.help});
        return list;
    }();
    return options;
}

// The ranges in these help texts are repeated by hand from the checks in RunScreenshotCommand, so
// a changed limit has to be changed in both places. The command itself doesn't read --content-dir;
// RunCommandLine deals with it first.
constexpr Option kScreenshotOptions[] = {
    {"--scene", "NAME", "the screen to draw (--list names them)"},
    {"--out", "FILE.png", "where the picture goes"},
    {"--seconds", "S", "seconds of play before the picture (0 to 3600)"},
    {"--size", "WxH", "picture size (default 1280x720)"},
    {"--seed", "N", "seed of the game's random numbers"},
    {"--data-dir", "DIR", "the save the screen shows (default: a new player's)"},
    {"--list", "", "name every screen"},
    {"--content-dir", "DIR", "read the game's content from DIR"},
};

// The 1 to 75 here is also written out in RunPlayCommand's checks and messages. "Implies --bot"
// holds because that function sets the bot flag as soon as a player is named.
constexpr Option kPlayOptions[] = {
    {"--level", "N", "the map level, 1 to 75 (required)"},
    {"--bot", "", "the bot plays through the on-screen buttons"},
    {"--player", "WHO", "the bot as expert (default) or casual, the reference player (implies --bot)"},
    {"--reaction-ms", "MS", "the casual player's reaction time (default 250)"},
    {"--seed", "N", "seed of the game's random numbers"},
    {"--data-dir", "DIR", "play the save in DIR (and save to it)"},
    {"--profile", "new|stage|owned|saved",
     "whose profile plays (see above; owned: what campaigns own there)"},
    {"--stage-level", "N", "grow the stage profile for this level"},
    {"--max-seconds", "S", "game seconds before the run is called off (default 900)"},
    {"--trace", "", "a line a second about the knight, castle and foes on stderr"},
    {"--record", "FILE", "keep every button press of the run in FILE (castlewatch replay FILE)"},
    {"--content-dir", "DIR", "read the game's content from DIR"},
};

// The --content-dir entry does more than add help: without it RunCommandLine would run the verb
// without loading content.
constexpr Option kReplayOptions[] = {
    {"--headless", "", "no window: print the outcome as JSON; exit 1 if the state hash differs"},
    {"--content-dir", "DIR", "read the game's content from DIR"},
};

const std::vector<Verb>& Table() {
    // Built on the first call and kept for the rest of the program, so references and pointers to
    // its entries, such as the one FindVerb returns, stay valid.
    static const std::vector<Verb> verbs = {
        {"", "start the game",
         "usage: castlewatch [OPTIONS]\n"
         "  Starts the game in a window, at the loading screen (or at --scene NAME).\n",
         GameOptions(), RunGame},
        {"save", "show or write a save file", kSaveUsage, SaveOptions(), RunSaveCommand},
        {"stats",
         "the profile and statistics the game would start with from a save",
         kStatsUsage,
         {},
         RunStatsCommand},
        {"screenshot", "draw a screen headless to a PNG",
         "usage: castlewatch screenshot --scene NAME --out FILE.png [OPTIONS]\n"
         "       castlewatch screenshot --list\n",
         kScreenshotOptions, RunScreenshotCommand},
        {"play", "play a map level headless and print the outcome as JSON",
         "usage: castlewatch play --level N [OPTIONS]\n"
         "  Plays a map level headless and prints the outcome as JSON. --bot plays it through the\n"
         "  on-screen buttons; without it nobody touches the controls. The profile is a new player's\n"
         "  (new), one grown for the level (stage, the default with --bot), or the save in --data-dir\n"
         "  (saved, the default when --data-dir is given). new and stage never touch a save: their\n"
         "  outcome says \"throwaway\": true; a saved one says whether the save was written (\"saved\").\n"
         "  --stage-level grows the stage profile for another level than the one played.\n",
         kPlayOptions, RunPlayCommand},
        {"replay", "play back a recorded level",
         "usage: castlewatch replay FILE [--headless]\n"
         "  Plays back a recorded level (play --record FILE, or one of the last levels played in the\n"
         "  window, kept in <data dir>/replays/). In the window: Space pauses, . steps one frame while\n"
         "  paused, 1 / 2 / 4 play at normal, double and four times the speed.\n"
         "  --headless plays it without a window and prints the outcome as JSON, as the recorded run\n"
         "  did; it exits 1 when the state hash at the end is not the recorded one.\n",
         kReplayOptions, RunReplayCommand},
        {"campaign", "play the whole game from a new save through its screens and report it", kCampaignUsage,
         CampaignOptions(), RunCampaignCommand},
    };
    return verbs;
}

// Whether an option word before the verb takes a value: any verb's table may know it.
const Option* FindInAnyVerb(std::string_view name) {
    // The first match in table order wins. Verbs that share an option name, as screenshot and play
    // share --seed, therefore have to agree on whether it takes a value.
    for (const Verb& v : Verbs())
        if (const Option* o = FindOption(v.options, name)) return o;
    return nullptr;
}

void PrintOverview() {
    std::fputs(
        "usage: castlewatch [OPTIONS]             start the game\n"
        "       castlewatch VERB [ARGS] [OPTIONS]\n"
        "       castlewatch VERB --help           the usage of one verb\n\nverbs:\n",
        stdout);
    // The names and summaries are string views, which need not end in a NUL, so their length is
    // passed along with the pointer. The game's own entry has no name and is left out of the list.
    for (const Verb& v : Verbs())
        if (!v.name.empty())
            std::printf("  %-12.*s %.*s\n", static_cast<int>(v.name.size()), v.name.data(),
                        static_cast<int>(v.summary.size()), v.summary.data());
    std::printf("\ngame options:\n%s", FormatOptions(FindVerb("").options).c_str());
    std::fputs(
        "  -h, --help            this text (after a verb: that verb's usage)\n"
        "  --version             the version and the licence\n"
        "  --verbose             debug lines on stderr too (or CW_LOG=debug)\n"
        "  --                    what follows is not an option\n\n"
        "Options may come before or after the verb.\n"
        "Exit codes: 0 success, 1 failure, 2 wrong command line.\n\n"
        "Report a fault at " CW_REPORT_TO " (castlewatch --version, and what you did).\n",
        stdout);
}

}  // namespace

std::span<const Verb> Verbs() { return Table(); }

// Meant for names written in the code, where a miss is a programming error and aborts. A verb
// typed by the user is looked up in RunCommandLine instead, which answers with a message and the
// usage exit code.
const Verb& FindVerb(std::string_view name) {
    for (const Verb& v : Verbs())
        if (v.name == name) return v;
    std::fprintf(stderr, "castlewatch: no verb \"%.*s\" in the table\n", static_cast<int>(name.size()),
                 name.data());
    std::abort();
}

int RunCommandLine(const Args& given) {
    // Debug lines are for whoever asks; any verb takes --verbose, anywhere before "--".
    eng::Log::ReadEnvironment();
    Args args;
    bool ended = false;
    for (const std::string& a : given) {
        // Set on "--" itself, so that word and all after it are passed on untouched, even a later
        // --verbose.
        ended = ended || a == "--";
        if (!ended && a == "--verbose")
            eng::Log::SetDebugShown(true);
        else
            args.push_back(a);
    }
    // A verb that saves without being told where uses the game's data directory, never the
    // directory it was started from.
    SaveLoadSystem::SetDirectoryResolver([](std::string& error) {
        std::string path;
        return eng::Storage::Resolve(eng::AppOptions::Current().dataDir, path, error) ? path : std::string();
    });
    // Words before the verb are options (with their values); the first other word is the verb.
    std::size_t i = 0;
    Args before;
    // With `--seed 7 play --level 3` this loop takes "--seed" and "7" and stops at "play". The
    // value has to be recognised here, or "7" would be taken for the verb.
    for (; i < args.size() && IsOptionWord(args[i]) && args[i] != "--"; ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            PrintOverview();
            return kExitOk;
        }
        if (a == "--version") {
            std::printf("castlewatch %s\n%s\n", CW_VERSION,
                        "Free software under the Expat (MIT) licence: use, copy, change and share it; "
                        "no warranty. The text is in LICENSE, or /usr/share/doc/castlewatch/copyright once "
                        "installed.");
            return kExitOk;
        }
        // Cuts "--seed=7" down to "--seed"; without an equals sign find gives npos and the whole
        // word is kept.
        const std::string name = a.substr(0, a.find('='));
        const Option* o = FindInAnyVerb(name);
        if (!o) {
            std::fprintf(stderr, "castlewatch: unknown option \"%s\" (castlewatch --help lists them)\n",
                         name.c_str());
            return kExitUsage;
        }
        before.push_back(a);
        // Takes the next word along only when the option wants a value and doesn't carry it after
        // "=". A value missing at the very end is not reported here; the word goes on to
        // ParseOptions as it is.
        if (!o->value.empty() && a.find('=') == std::string::npos && i + 1 < args.size())
            before.push_back(args[++i]);
    }
    const Verb* verb = &FindVerb("");
    // A "--" in this place means no verb was named, so the game is started and the "--" stays in
    // the words to be parsed.
    if (i < args.size() && args[i] != "--") {
        verb = nullptr;
        // Skipping the empty name keeps an empty argument from matching the game's entry; it is
        // reported as an unknown verb.
        for (const Verb& v : Verbs())
            if (!v.name.empty() && v.name == args[i]) verb = &v;
        if (!verb) {
            std::fprintf(stderr, "castlewatch: unknown verb \"%s\" (castlewatch --help lists them)\n",
                         args[i].c_str());
            return kExitUsage;
        }
        ++i;
    }
    // For `--seed 7 play --level 3` the result is "--seed 7 --level 3", so options before the verb
    // are parsed just like those after it.
    Args rest = before;
    rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
    // Looked for before the parse, so help is shown even when other options are wrong or missing.
    // Words after "--" don't count.
    for (const std::string& a : rest) {
        if (a == "--") break;
        if (a == "--help" || a == "-h") {
            std::fputs(VerbUsage(*verb).c_str(), stdout);
            return kExitOk;
        }
    }
    ParsedArgs parsed;
    std::string error;
    if (!ParseOptions(rest, verb->options, parsed, error)) return UsageError(*verb, error);
    // A verb reads the game's content when it takes --content-dir; the save tools need none.
    if (FindOption(verb->options, "--content-dir")) {
        const auto given = parsed.Get("--content-dir");
        if (given && given->empty()) return UsageError(*verb, "--content-dir wants a directory");
        // A result of zero or more is an exit code and ends the command here; a negative one means
        // carry on. An option left out is passed on as an empty string, which is why an empty
        // value given by the user is refused above.
        if (int rc = UseContent(given.value_or("")); rc >= 0) return rc;
    }
    return verb->run(parsed);
}
