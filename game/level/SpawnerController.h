#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
}
class ObjectPooler;

// The front every component calls to take an object from the pools.
class SpawnerController : public eng::Component {
public:
    // Starts right after the pooler, so the cache is set before ordinary Starts spawn.
    static constexpr int kExecutionOrder = -49;

    // The live front; set in Awake.
    static SpawnerController* Instance;

    // The pooler, cached before the first frame. Public: some callers go to it directly.
    ObjectPooler* objectPooler = nullptr;

    SpawnerController();
    ~SpawnerController() override;
    void Awake() override;
    void Start() override;

    // ObjectPooler::SpawnFromPool of the live pooler; nullptr when there is none.
    eng::GameObject* SpawnFromPool(std::string_view tag, eng::Vec3 position, eng::Quat rotation,
                                   float scaleX);
};
