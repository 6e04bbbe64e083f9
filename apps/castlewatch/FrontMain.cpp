/*
 * Keeps argv before running the command line, since HandToGame passes it on.
 */
#include "apps/castlewatch/CommandLine.h"
#include "apps/castlewatch/HandOff.h"

int main(int argc, char** argv) {
    RememberCommandLine(argc, argv);
    return RunCommandLine(Args(argv + 1, argv + argc));
}
