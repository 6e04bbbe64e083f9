#pragma once
#include "game/profile/GameInfos.h"

// A profile a player could plausibly have on reaching a map level: knight level, abilities,
// skills, combo attacks, equipment and pet grown with the level number. The knight level is the
// one a campaign player holds there (measured, see StageProfile.cpp); items and skills are those
// that knight level allows (their required levels in Constants), the best of each kind.
//
//   map level        knight level      abilities     skill levels
//   N                campaign's        min(10, N/7)  min(10, N/8)
//   1                1                 0             0      (the new player, sword 1, combo 2)
//   15               19                2             1      (sword 4, four skills, combo 5)
//   30               34                4             3      (sword 6, all six skills, combo 6)
//   45               47                6             5      (sword 8)
//   60               50                8             7
//   75               50                10            9
//
// Levels 1..75 are opened up to N, the earlier ones with three stars.
namespace StageProfile {

GameInfos ForLevel(int mapLevel);
// What campaign players own on entering the level: the median save of a 16-seed campaign of
// the casual player (OwnedProfiles.inc, made by tools/profiles/owned.py). The sweep plays it, so
// a level that grew too hard for a real save shows there.
GameInfos Owned(int mapLevel);
int KnightLevelFor(int mapLevel);

}  // namespace StageProfile
