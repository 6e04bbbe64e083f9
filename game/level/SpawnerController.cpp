#include "game/level/SpawnerController.h"

#include "engine/core/Log.h"
#include "game/level/ObjectPooler.h"

SpawnerController* SpawnerController::Instance = nullptr;

SpawnerController::SpawnerController() { SetExecutionOrder(kExecutionOrder); }

SpawnerController::~SpawnerController() {
    if (Instance == this) Instance = nullptr;
}

void SpawnerController::Awake() { Instance = this; }

void SpawnerController::Start() {
    ENG_ASSERT(ObjectPooler::Instance, "the pool front needs an ObjectPooler in its scene");
    objectPooler = ObjectPooler::Instance;
}

eng::GameObject* SpawnerController::SpawnFromPool(std::string_view tag, eng::Vec3 position,
                                                  eng::Quat rotation, float scaleX) {
    // The cached pooler is the live one in any sane scene; going by Instance also covers a call
    // before Start and never follows a pooler destroyed ahead of its scene.
    ObjectPooler* pooler = ObjectPooler::Instance;
    return pooler ? pooler->SpawnFromPool(tag, position, rotation, scaleX) : nullptr;
}
