#pragma once
#include "game/level/LevelData.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// Enemies of a wave from their level data: the kind's rig, colliders, weapon, health bar and
// controller, with the level's values over the kind's own.
namespace EnemyBuilder {

// Builds one enemy (or, for a kind made of several, all of them) under `wave`; returns how
// many deaths it will report to the wave.
int Build(eng::Scene& scene, eng::GameObject& wave, const LevelData::Enemy& enemy, int level);

}  // namespace EnemyBuilder
