#pragma once

// The front program: `castlewatch` itself knows the whole command line and runs the save and
// stats tools, but holds no engine, art or display code; every verb that plays or shows the
// game is handed, command line unchanged, to the game program (beside it in a build tree, in
// lib/games/castlewatch/ of an install). So the tools start in a few milliseconds instead of
// loading some eighty display and image libraries first.

// The name of the game program.
inline constexpr const char* kGameProgramName = "castlewatch-game";

// Keeps the command line so a verb can hand it on as it was given.
void RememberCommandLine(int argc, char** argv);
