// The campaign verb's usage and options, apart from its code so the front program can answer
// for them without the game (HandOff.h).
#include <span>

#include "apps/castlewatch/Commands.h"

namespace {

// ParseOptions accepts just the names in this table, and an empty second column makes the option a
// flag that refuses a value. RunCampaignCommand compares against the same spellings, so a new
// option needs an entry here and a branch there; with the entry alone it would be accepted and
// then ignored. The defaults in the help are plain text and must be kept in step by hand.
constexpr Option kOptions[] = {
    {"--seed", "N", "seed of the game's random numbers (default 1)"},
    {"--data-dir", "DIR", "play the save in DIR (default: a new player's, in a temporary directory)"},
    {"--max-attempts", "N", "attempts at one level before giving up (default 10)"},
    {"--until-level", "N", "stop once this map level is won (default 75)"},
    {"--report", "DIR", "write campaign.json and the chart campaign.png to DIR"},
    {"--seeds", "A-B", "play seeds A to B, each in a child process, and aggregate them"},
    {"--jobs", "N", "with --seeds: how many at once (default 1)"},
    {"--player", "WHO", "expert (default: sees the whole field at once) or casual (the reference player)"},
    {"--reaction-ms", "MS", "the casual player's reaction time (default 250)"},
    {"--ads", "", "network on: revive videos and coin offers are watched"},
    {"--no-shop", "", "a player who never buys anything"},
    {"--go-past", "RULE,...", "note these rules' faults once per level and go on (known faults)"},
    {"--max-level-seconds", "S", "game seconds before a battle is called off (default 900)"},
};

}  // namespace

// Holds no option list, since VerbUsage adds one from the table; the last line must end in a
// newline for that heading to start on its own line. A const at namespace scope is private to its
// file by default: the extern declaration in Commands.h makes this one visible to others.
const char* const kCampaignUsage =
    "usage: castlewatch campaign [OPTIONS]\n"
    "  Plays the game from the loading screen through its own screens and buttons: the kingdom,\n"
    "  the shops, the stage map and every level with the level bot, retrying a lost level and\n"
    "  moving on when won, from a new player's save (or the one in --data-dir). Prints one JSON\n"
    "  line per battle and a summary line. Every frame is checked against the game's rules\n"
    "  (health, coins, counter, wave, pool, objects, alloc, save, and with --ads revive: a video\n"
    "  closed before its end must not revive); a broken one ends the run\n"
    "  with exit 1 and a line saying where.\n";

// A view of the static table, not a copy, so it stays valid for the whole run.
std::span<const Option> CampaignOptions() { return kOptions; }
