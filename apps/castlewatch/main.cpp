/*
 * Hands the words after the program name to RunCommandLine.
 */
#include "apps/castlewatch/CommandLine.h"

int main(int argc, char** argv) { return RunCommandLine(Args(argv + 1, argv + argc)); }
