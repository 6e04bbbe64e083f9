#pragma once
#include <string>
#include <string_view>

// Which first-time hints this player has had, kept in a small file beside the save
// ("hints.json" in the save's directory), never in the save record: that holds progress only,
// and a hint missed or shown twice loses nothing. Each hint is shown once and never again.
// A file that cannot be read counts as "none shown yet"; one that cannot be written keeps the
// hints for this run only, and says so once in the log.
namespace HintBook {

inline constexpr const char* kFileName = "hints.json";

// Only the windowed game writes the file: a bot or a tool playing on a player's save must not
// use up his hints. Off until switched on; what is marked meanwhile holds for this run.
void SetKeeping(bool on);

bool Seen(std::string_view hint);
// Marks it and writes the file at once (beside it, then renamed over it, so a crash leaves
// the old file whole).
void MarkSeen(std::string_view hint);
// The file's path for the save's directory now.
std::string Path();
// Forgets what was read (tests that change the save's directory).
void Reset();

}  // namespace HintBook
