#pragma once
#include <iosfwd>

#include "apps/castlewatch/Commands.h"

// The save and stats tools with their streams passed in, so tests can run them in-process.
struct CommandStreams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};
int RunSaveCommand(const Args& args, CommandStreams io);
int RunStatsCommand(const Args& args, CommandStreams io);
