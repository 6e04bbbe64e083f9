#include "apps/castlewatch/HandOff.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/ContentSetup.h"

// The game program's folder from the front program's, in an install (set by the build).
#ifndef CW_GAME_FROM_FRONT
#define CW_GAME_FROM_FRONT "."
#endif

namespace {

char** gArgv = nullptr;

// Replaces this process with the game program, which parses the same command line again and
// runs the verb. It is looked for beside this program (a build tree) and then where an install
// keeps it, both found from this program's own folder, so a moved install still works.
// Returns only when it cannot be started.
int HandToGame(const ParsedArgs&) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    const fs::path here = ec ? fs::path(".") : self.parent_path();
    std::string looked;
    for (const fs::path& dir : {here, (here / CW_GAME_FROM_FRONT).lexically_normal()}) {
        const std::string game = (dir / kGameProgramName).string();
        ::execv(game.c_str(), gArgv);
        looked += "\n  " + game + ": " + std::strerror(errno);
        if (errno != ENOENT) break;  // there, but it does not start: that is the news
    }
    std::fprintf(stderr, "castlewatch: cannot start the game program %s; looked for it at:%s\n",
                 kGameProgramName, looked.c_str());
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
