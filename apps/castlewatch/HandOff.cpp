#include "apps/castlewatch/HandOff.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/ContentSetup.h"

namespace {

char** gArgv = nullptr;

// Replaces this process with the game program, which parses the same command line again and
// runs the verb. Returns only when it cannot be started.
int HandToGame(const ParsedArgs&) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::string game = (ec ? std::filesystem::path(".") : self.parent_path()) / kGameProgramName;
    ::execv(game.c_str(), gArgv);
    std::fprintf(stderr,
                 "castlewatch: cannot start the game program %s: %s (it is installed beside castlewatch)\n",
                 game.c_str(), std::strerror(errno));
    return kExitFailure;
}

}  // namespace

void RememberCommandLine(int, char** argv) { gArgv = argv; }

int RunGame(const ParsedArgs& args) { return HandToGame(args); }
int RunScreenshotCommand(const ParsedArgs& args) { return HandToGame(args); }
int RunPlayCommand(const ParsedArgs& args) { return HandToGame(args); }
int RunReplayCommand(const ParsedArgs& args) { return HandToGame(args); }
int RunCampaignCommand(const ParsedArgs& args) { return HandToGame(args); }

// The game program looks for its content itself.
int UseContent(const std::string&) { return -1; }
