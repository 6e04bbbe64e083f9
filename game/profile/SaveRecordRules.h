#pragma once
#include <string>
#include <vector>

#include "game/profile/GameInfos.h"

class Constants;

// What a saved record may hold. The file format allows any number in any field; these rules
// say which records our reader takes back and which values the game itself can produce.
namespace SaveRecordRules {

// Why the reader would refuse this record once written (a string that is not UTF-8, a file
// over the reader's size limit), naming the field; empty when it reads back. Cheap: it
// measures the record without writing it.
std::string WhyUnreadable(const GameInfos& infos);

// Why the game could never have produced this record (a level, count or volume out of its
// range, an item key no shop sells), naming the field and the range; empty when it could.
std::string WhyOutOfRange(const GameInfos& infos, const Constants& table);

// Brings every value into what the game can use (levels, coins and volumes into their
// ranges, an unknown item key to nothing equipped, the sword to the first one). Returns one
// "field value -> used" entry per change; empty when nothing was out of range.
std::vector<std::string> Clamp(GameInfos& infos, const Constants& table);

}  // namespace SaveRecordRules
