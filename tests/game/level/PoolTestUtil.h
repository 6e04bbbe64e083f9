#pragma once
// Scene pieces shared by the pool, damage-number and effect tests, and the pooled stand-ins
// the knight and enemy tests log hand-outs with.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "game/level/IPooledObject.h"
#include "game/level/ObjectPooler.h"
#include "game/level/SpawnerController.h"

namespace pooltest {

// What an object looked like when the pool told it that it was handed out.
struct SpawnSeen {
    std::string name;
    eng::Vec3 position;
    float rotationZ = 0;
    float scaleX = 0;
    bool active = false;
};

// Records every OnObjectSpawn it receives into a shared list (in call order).
class SpawnProbe : public eng::Component, public IPooledObject {
public:
    explicit SpawnProbe(std::vector<SpawnSeen>* seen) : seen_(seen) {}
    void OnObjectSpawn() override {
        ++calls;
        const eng::Transform& t = transform();
        if (seen_)
            seen_->push_back({gameObject().name(), t.position(), t.rotation().EulerZ(), t.localScale().x,
                              gameObject().activeInHierarchy()});
    }
    int calls = 0;

private:
    std::vector<SpawnSeen>* seen_;
};

// A hand-out seen by a SpawnRecorder: the pool's tag, where and when.
struct Spawned {
    std::string tag;
    eng::Vec3 position;
    float time = 0;
};

// Stands in for a pooled object (a hit mark, a digit, a coin) and writes each hand-out into the log.
class SpawnRecorder : public eng::Component, public IPooledObject {
public:
    SpawnRecorder(std::string tag, std::vector<Spawned>* log) : tag_(std::move(tag)), log_(log) {}
    void OnObjectSpawn() override { log_->push_back({tag_, transform().position(), eng::Time::time()}); }

private:
    std::string tag_;
    std::vector<Spawned>* log_;
};

// A template whose copies are named `name` and carry a SpawnProbe.
inline eng::ObjectTemplate ProbeTemplate(std::string name, std::vector<SpawnSeen>* seen) {
    return [name = std::move(name), seen](eng::Scene& s) -> eng::GameObject& {
        eng::GameObject& o = s.CreateObject(name);
        o.AddComponent<SpawnProbe>(seen);
        return o;
    };
}

// The level's "Pooler" object with both the pooler and the front, as scenes set them up.
inline ObjectPooler& AddPooler(eng::Scene& s, std::vector<ObjectPooler::Pool> pools) {
    eng::GameObject& o = s.CreateObject("Pooler");
    ObjectPooler& pooler = o.AddComponent<ObjectPooler>();
    pooler.pools = std::move(pools);
    o.AddComponent<SpawnerController>();
    return pooler;
}

}  // namespace pooltest
