#pragma once
#include "game/profile/GameInfos.h"

// A profile a player could plausibly have on reaching a map level: knight level, abilities,
// skills, combo attacks, equipment and pet grown with the level number. Items and skills are
// those the knight level allows (their required levels in Constants), the best of each kind.
//
//   map level        knight level      abilities     skill levels
//   N                min(50, 1+2N/3)   min(10, N/7)  min(10, N/8)
//   1                1                 0             0      (the new player, sword 1, combo 2)
//   15               11                2             1      (ice spell, speed boost, combo 4)
//   30               21                4             3      (tornado, combo 6)
//   45               31                6             5      (final skill)
//   60               41                8             7
//   75               50                10            9
//
// Levels 1..75 are opened up to N, the earlier ones with three stars.
namespace StageProfile {

GameInfos ForLevel(int mapLevel);
int KnightLevelFor(int mapLevel);

}  // namespace StageProfile
