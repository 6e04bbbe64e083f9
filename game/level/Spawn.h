#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}

// The one way the game takes an object from the scene's pools.
namespace Pools {

// Hands out the next object of the pool under tag at `at`, upright, its x scale multiplied by
// scaleX (ObjectPooler::SpawnFromPool). nullptr when the scene has no pools (the kingdom,
// scenes built in part) or no pool under tag: callers treat both as "nothing to show".
eng::GameObject* Spawn(std::string_view tag, eng::Vec3 at, float scaleX = 1);

}  // namespace Pools
