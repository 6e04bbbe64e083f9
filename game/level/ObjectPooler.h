#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace eng {
class GameObject;
}

// Tag-keyed pools of pre-made objects for everything short-lived in a level (digits, coins,
// puffs, skills, projectiles). Pools are built before the first frame and live as long as the
// scene; objects are never returned: each hides itself when done and is handed out again when
// its turn comes round.
//
// Execution order -50: the pools must exist before other components' Starts ask for objects.
class ObjectPooler : public eng::Component {
public:
    static constexpr int kExecutionOrder = -50;

    struct Pool {
        std::string tag;
        // "template" is a C++ keyword.
        eng::ObjectTemplate template_;
        int size = 0;
    };

    // One pool's objects in hand-out order, as a ring: handing out takes objects[head] and
    // moves head on, which is the queue's "take from the head, append at the tail" without
    // touching memory.
    struct PoolQueue {
        std::vector<eng::GameObject*> objects;
        std::size_t head = 0;
        bool reportedEmpty = false;
        // How the pool has fared: the most of its objects in use at once, and the hand-outs
        // that took an object still in use (a coin snatched off the ground, a puff cut short).
        int peakActive = 0;
        int handedOutInUse = 0;

        std::size_t size() const { return objects.size(); }
        // The object that will be handed out next, or nullptr for an empty pool.
        eng::GameObject* front() const { return objects.empty() ? nullptr : objects[head]; }
    };

    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using PoolDictionary = std::unordered_map<std::string, PoolQueue, TagHash, std::equal_to<>>;

    // The live pooler; set in Awake.
    static ObjectPooler* Instance;

    // The pools to build, filled by the scene.
    std::vector<Pool> pools;
    PoolDictionary poolDictionary;

    ObjectPooler();
    ~ObjectPooler() override;
    void Awake() override;
    void Start() override;

    // Builds every pool of `pools` once; later calls do nothing. Start calls it, and so does
    // a hand-out that comes before Start.
    void BuildPools();
    bool built() const { return built_; }

    // The next object of the pool `tag`, activated, placed at `position` with `rotation`, its
    // x scale multiplied by `scaleX`, and told through OnObjectSpawn; nullptr when there is
    // no such pool (silently: callers ask for tags a scene may not have) or it is empty.
    eng::GameObject* SpawnFromPool(std::string_view tag, eng::Vec3 position, eng::Quat rotation,
                                   float scaleX);

    // The queue of a tag, or nullptr.
    const PoolQueue* FindPool(std::string_view tag) const;

    // Told of every hand-out once the object is placed and told: its pool's tag, the object and
    // the x factor applied. Unset in the game; tests and tools watch a level through it.
    std::function<void(std::string_view tag, eng::GameObject& object, float scaleX)> onHandOut;

private:
    class PoolMember;
    friend class PoolMember;
    // A copy destroyed during the level (a content mistake such as a self-destructing
    // template) leaves its queue instead of staying there as a dangling pointer.
    void Forget(eng::GameObject& obj);

    bool built_ = false;
};
