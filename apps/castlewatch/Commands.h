#pragma once
#include "apps/castlewatch/CommandLine.h"

// The handlers of the verb table (Verbs.cpp), one file each. The result is the exit code.
int RunGame(const ParsedArgs& args);  // no verb: the game itself
int RunSaveCommand(const ParsedArgs& args);
int RunStatsCommand(const ParsedArgs& args);
int RunScreenshotCommand(const ParsedArgs& args);
int RunPlayCommand(const ParsedArgs& args);
int RunReplayCommand(const ParsedArgs& args);  // replay FILE [--headless]
int RunCampaignCommand(const ParsedArgs& args);
std::span<const Option> CampaignOptions();
extern const char* const kCampaignUsage;

struct ReplayFile;
// A replay in a window, with keys to pause, step and speed it up.
int RunReplayWindow(const ReplayFile& file);
