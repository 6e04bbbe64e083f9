#pragma once
#include <iosfwd>
#include <span>
#include <string_view>

#include "apps/castlewatch/CommandLine.h"

// castlewatch save show FILE         the record's 33 fields as JSON, in record order
// castlewatch save write FILE [JSON] a save from a JSON object of saved fields; without the
//                                    argument the object is read from standard input
// castlewatch stats FILE             the profile the game would start with from FILE: the
//                                    saved fields, then every derived statistic
// Errors go to stderr: exit 1 for a bad file or bad JSON, 2 for a wrong command line.
//
// The tools run with their streams passed in, so tests can run them in-process.
struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};
extern const std::string_view kSaveUsage;
extern const std::string_view kStatsUsage;
std::span<const Option> SaveOptions();

int RunSaveCommand(const ParsedArgs& args, CommandStreams io);
int RunStatsCommand(const ParsedArgs& args, CommandStreams io);
// The same from the words after the verb.
int RunSaveCommand(const Args& args, CommandStreams io);
int RunStatsCommand(const Args& args, CommandStreams io);
