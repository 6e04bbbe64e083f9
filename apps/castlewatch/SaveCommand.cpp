// castlewatch save show FILE        the record's 33 fields as JSON, in record order
// castlewatch save write FILE [JSON] a save from a JSON object of saved fields; without the
//                                    argument the object is read from standard input
// castlewatch stats FILE            the profile the game would start with from FILE: the
//                                    saved fields, then every derived statistic
// Errors go to stderr: exit 1 for a missing or bad file or bad JSON, 2 for a wrong command line.
#include "apps/castlewatch/SaveCommand.h"

#include "apps/castlewatch/Commands.h"

#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/core/Log.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosJson.h"
#include "game/profile/JsonObjectText.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/profile/SaveRecordRules.h"

namespace {

// Sends the engine's log lines to the command's error stream while the command runs.
class LogToStream {
public:
    // err is captured by reference, so the stream must outlive this object. SetSink hands back the
    // sink it replaces, which the destructor puts back on every way out of the scope, early
    // returns included.
    explicit LogToStream(std::ostream& err)
        : previous_(eng::Log::SetSink([&err](std::string_view line) { err << line << '\n'; })) {}
    ~LogToStream() { eng::Log::SetSink(std::move(previous_)); }

private:
    eng::Log::Sink previous_;
};

// One line on what is wrong with the file at `path`, for a reader who may never have seen the
// record's format: the plain fact first, the reader's detail after it.
std::string WhatIsWrong(const std::string& path, const SaveLoadSystem::FileResult& r) {
    using Status = SaveLoadSystem::FileResult::Status;
    if (r.status == Status::Missing) return path + ": no such file";
    if (r.status == Status::Malformed || r.status == Status::Foreign)
        return path + " is not a Castlewatch save (" + r.message + ")";
    return path + ": " + r.message;
}

int Show(const std::string& path, CommandStreams io) {
    SaveLoadSystem::FileResult r = SaveLoadSystem::ReadSaveFile(path);
    if (r.status != SaveLoadSystem::FileResult::Status::Ok) {
        io.err << "castlewatch save show: " << WhatIsWrong(path, r) << '\n';
        return kExitFailure;
    }
    io.out << GameInfosJson::ToText(*r.infos);
    return kExitOk;
}

// Parses and checks everything in memory before SaveGame is called, so input that fails a check
// never reaches the file.
int Write(const std::string& path, const Args& args, bool force, CommandStreams io) {
    std::string text;
    // args still starts with the word write and FILE, so a third word is the JSON itself.
    if (args.size() == 3) {
        text = args[2];
    } else {
        // Stream buffer iterators keep spaces and line breaks as they are and stop at the end of
        // input.
        text.assign(std::istreambuf_iterator<char>(io.in), std::istreambuf_iterator<char>());
    }
    std::string error;
    const Constants table;
    std::optional<GameInfos> infos = GameInfosJson::FromText(text, table.GetDefaultGameInfos(), error);
    if (!infos) {
        io.err << "castlewatch save write: " << error << '\n';
        return kExitFailure;
    }
    // Both checks return an empty string when they have no objection. The range check runs only on
    // a record that passes the first, so a single complaint is shown.
    std::string range = SaveRecordRules::WhyUnreadable(*infos);
    if (range.empty()) range = SaveRecordRules::WhyOutOfRange(*infos, table);
    if (!range.empty()) {
        io.err << "castlewatch save write: " << range << "; nothing was written\n";
        return kExitFailure;
    }
    LogToStream log(io.err);
    // Without --force only a missing file or a readable save gives way; with it any regular file
    // does, but still no directory or device.
    const auto replace = force ? SaveLoadSystem::Replace::AnyRegular : SaveLoadSystem::Replace::OnlySaves;
    if (!SaveLoadSystem::SaveGame(path, *infos, &error, replace)) {
        io.err << "castlewatch save write: " << error << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

// usage has to end in a line break of its own, as none is added. A bare "save" prints "castlewatch
// save: show or write?" and then the usage.
int Usage(CommandStreams io, std::string_view who, std::string_view usage, const std::string& error) {
    io.err << "castlewatch " << who << ": " << error << '\n' << usage;
    return kExitUsage;
}

}  // namespace

// A const at namespace scope is private to its file by default; the extern declarations in the
// header are what let the verb table use these two.
const std::string_view kSaveUsage =
    "usage: castlewatch save show FILE\n"
    "       castlewatch save write FILE [JSON] [--force]   (JSON from standard input when left out)\n"
    "  write replaces FILE only when it is missing or a readable save, and only with values the\n"
    "  game can produce; the old save stays whole if anything goes wrong.\n";
const std::string_view kStatsUsage = "usage: castlewatch stats FILE\n";

namespace {
constexpr Option kSaveOptions[] = {
    {"--force", "", "write over a file that is not a readable save (never over a directory or device)"},
};
}  // namespace

// The table itself is private to this file. The span points at static storage, so callers may keep
// it.
std::span<const Option> SaveOptions() { return kSaveOptions; }

int RunSaveCommand(const ParsedArgs& parsed, CommandStreams io) {
    const Args& args = parsed.positional;
    // The counts include the word show or write: "save write FILE" makes 2 and reads standard
    // input, a JSON argument makes it 3.
    if (args.size() == 2 && args[0] == "show") return Show(args[1], io);
    if ((args.size() == 2 || args.size() == 3) && args[0] == "write")
        return Write(args[1], args, parsed.Has("--force"), io);
    return Usage(io, "save", kSaveUsage, args.empty() ? "show or write?" : "unexpected words after \"save\"");
}

int RunStatsCommand(const ParsedArgs& parsed, CommandStreams io) {
    const Args& args = parsed.positional;
    if (args.size() != 1) return Usage(io, "stats", kStatsUsage, "one save file, please");
    LogToStream log(io.err);
    // The same start-up as in a scene: a damaged or foreign file gives the new player. A file
    // that is not there is most likely a mistyped name, so it is an error, not a new player.
    // Nothing is saved here, so a damaged file stays exactly where it is.
    SaveLoadSystem::FileResult r = SaveLoadSystem::ReadSaveFile(args[0]);
    using Status = SaveLoadSystem::FileResult::Status;
    if (r.status == Status::Unreadable || r.status == Status::NotAFile || r.status == Status::Missing) {
        io.err << "castlewatch stats: " << WhatIsWrong(args[0], r) << '\n';
        return kExitFailure;
    }
    if (r.status == Status::Foreign || r.status == Status::Malformed)
        io.err << args[0] << " is not a usable save (" << r.message << "); showing a new player's profile\n";
    Constants table;
    table.Awake();
    KnightInfosController k;
    k.Awake();
    k.LoadProfile(std::move(r.infos));

    JsonObjectText out;
    GameInfosJson::AppendFields(out, k.BuildGameInfos());
    const std::pair<const char*, float> derived[] = {
        {"damage", k.damage},
        {"health", k.health},
        {"healthRecoverSpeed", k.healthRecoverSpeed},
        {"healthRecoverAmount", k.healthRecoverAmount},
        {"energy", k.energy},
        {"energyRecoverSpeed", k.energyRecoverSpeed},
        {"energyRecoverAmount", k.energyRecoverAmount},
        {"defenseBonus", k.defenseBonus},
        {"speed", k.speed},
        {"currentLevelExp", k.currentLevelExp},
        {"expBonus", k.expBonus},
        {"skill1Damage", k.skill1Damage},
        {"skill1Energy", k.skill1Energy},
        {"skill1CoolDownTime", k.skill1CoolDownTime},
        {"skill2Damage", k.skill2Damage},
        {"skill2Energy", k.skill2Energy},
        {"skill2PoisonDuration", k.skill2PoisonDuration},
        {"skill2CoolDownTime", k.skill2CoolDownTime},
        {"skill3Damage", k.skill3Damage},
        {"skill3Energy", k.skill3Energy},
        {"skill3SlowDownPercentage", k.skill3SlowDownPercentage},
        {"skill3SlowDownDuration", k.skill3SlowDownDuration},
        {"skill3CoolDownTime", k.skill3CoolDownTime},
        {"speedBoostBonus", k.speedBoostBonus},
        {"speedBoostEnergy", k.speedBoostEnergy},
        {"speedBoostDuration", k.speedBoostDuration},
        {"speedBoostCoolDownTime", k.speedBoostCoolDownTime},
        {"defenseBoostBonus", k.defenseBoostBonus},
        {"defenseBoostEnergy", k.defenseBoostEnergy},
        {"defenseBoostDuration", k.defenseBoostDuration},
        {"defenseBoostCoolDownTime", k.defenseBoostCoolDownTime},
        {"finalDamage", k.finalDamage},
        {"finalEnergy", k.finalEnergy},
        {"finalDuration", k.finalDuration},
        {"finalCoolDownTime", k.finalCoolDownTime},
        {"flyGravity", k.flyGravity},
    };
    for (const auto& [name, value] : derived) out.Float(name, value);
    io.out << out.Finish();
    return kExitOk;
}

// Parses the words after the verb and passes them on. A parse error ends in the same usage text
// and exit code as wrong words do.
int RunSaveCommand(const Args& args, CommandStreams io) {
    ParsedArgs parsed;
    std::string error;
    if (!ParseOptions(args, SaveOptions(), parsed, error)) return Usage(io, "save", kSaveUsage, error);
    return RunSaveCommand(parsed, io);
}

int RunStatsCommand(const Args& args, CommandStreams io) {
    ParsedArgs parsed;
    std::string error;
    // stats has no options, hence the empty table.
    if (!ParseOptions(args, {}, parsed, error)) return Usage(io, "stats", kStatsUsage, error);
    return RunStatsCommand(parsed, io);
}

// These two bind the standard streams. With ParsedArgs as the sole parameter, they are the
// overloads that fit the verb table's run(parsed) call.
int RunSaveCommand(const ParsedArgs& args) { return RunSaveCommand(args, {std::cin, std::cout, std::cerr}); }
int RunStatsCommand(const ParsedArgs& args) {
    return RunStatsCommand(args, {std::cin, std::cout, std::cerr});
}
