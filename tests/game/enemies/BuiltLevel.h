#pragma once
// A level of one wave with one enemy of a kind, built by the same builders the game uses.
#include <string>

#include "game/level/LevelData.h"

namespace built_level {

inline constexpr int kLevel = 20;

// Nothing the knight does should matter; nor may the foe die of anything by accident.
inline LevelData OneEnemy(LevelData::EnemyKind kind, float x, float health = 100000) {
    LevelData data;
    data.level = kLevel;
    data.levelDifficulty = 1;
    LevelData::Enemy e;
    e.kind = kind;
    e.posX = x;
    e.health = health;
    data.wages.push_back({"Wage 1", {e}});
    return data;
}

}  // namespace built_level
