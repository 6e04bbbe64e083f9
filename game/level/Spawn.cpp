#include "game/level/Spawn.h"

#include "game/level/ObjectPooler.h"
#include "game/level/SpawnerController.h"

namespace Pools {

eng::GameObject* Spawn(std::string_view tag, eng::Vec3 at, float scaleX) {
    // The front forwards to the live pooler; a scene may hold the pooler without the front.
    if (SpawnerController::Instance)
        return SpawnerController::Instance->SpawnFromPool(tag, at, eng::Quat::Identity(), scaleX);
    if (ObjectPooler::Instance)
        return ObjectPooler::Instance->SpawnFromPool(tag, at, eng::Quat::Identity(), scaleX);
    return nullptr;
}

}  // namespace Pools
