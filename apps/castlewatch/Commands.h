#pragma once
#include <string>
#include <vector>

// Each command-line verb of the desktop build lives in its own file; `args` excludes the verb.
// The result is the process exit code.
using Args = std::vector<std::string>;
int RunGame(const Args& args);        // no verb: the game itself
int RunSaveCommand(const Args& args); // save show FILE | save write FILE [JSON]
int RunStatsCommand(const Args& args);
int RunScreenshotCommand(const Args& args);
int RunPlayCommand(const Args& args);
int RunReplayCommand(const Args& args);  // replay FILE [--headless]

struct ReplayFile;
// A replay in a window, with keys to pause, step and speed it up.
int RunReplayWindow(const ReplayFile& file);
