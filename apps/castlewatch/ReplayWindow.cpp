#include <cstdio>

#include "apps/castlewatch/Commands.h"
#include "game/replay/ReplayFile.h"

int RunReplayWindow(const ReplayFile&) {
    std::fprintf(stderr, "castlewatch replay: the window is not ready; use --headless\n");
    return 1;
}
