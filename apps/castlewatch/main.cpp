#include "apps/castlewatch/CommandLine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#endif

int main(int argc, char** argv) {
    const int status = RunCommandLine(Args(argv + 1, argv + argc));
#ifdef __EMSCRIPTEN__
    // A verb run from the page's address: its output is all out, and the page shows the status.
    std::fflush(stdout);
    std::fflush(stderr);
    EM_ASM(
        {
            if (Module.cwExit) Module.cwExit($0);
        },
        status);
#endif
    return status;
}
