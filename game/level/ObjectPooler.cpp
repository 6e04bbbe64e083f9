#include "game/level/ObjectPooler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderWorld.h"
#include "game/level/IPooledObject.h"

ObjectPooler* ObjectPooler::Instance = nullptr;

// Rides on every pooled copy and tells the pooler when the copy goes away.
class ObjectPooler::PoolMember final : public eng::Component {
public:
    explicit PoolMember(ObjectPooler* pooler) : pooler(pooler) {}
    ~PoolMember() override {
        if (pooler) pooler->Forget(gameObject());
    }
    ObjectPooler* pooler;
};

ObjectPooler::ObjectPooler() { SetExecutionOrder(kExecutionOrder); }

ObjectPooler::~ObjectPooler() {
    if (Instance == this) Instance = nullptr;
    for (auto& [tag, queue] : poolDictionary)
        for (eng::GameObject* obj : queue.objects)
            if (auto* member = obj->GetComponent<PoolMember>()) member->pooler = nullptr;
}

void ObjectPooler::Forget(eng::GameObject& obj) {
    for (auto& [tag, queue] : poolDictionary) {
        auto& objects = queue.objects;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            if (objects[i] != &obj) continue;
            objects.erase(objects.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < queue.head) --queue.head;  // the rest keep their turns
            if (queue.head >= objects.size()) queue.head = 0;
            return;
        }
    }
}

void ObjectPooler::Awake() { Instance = this; }

void ObjectPooler::Start() { BuildPools(); }

void ObjectPooler::BuildPools() {
    if (built_) return;
    built_ = true;
    poolDictionary.clear();
    poolDictionary.reserve(pools.size());
    for (const Pool& pool : pools) {
        if (poolDictionary.find(pool.tag) != poolDictionary.end()) {
            eng::Log::Error("ObjectPooler: two pools have the tag \"" + pool.tag +
                            "\"; it and the pools after it are not built");
            break;
        }
        PoolQueue queue;
        const int count = pool.size > 0 ? pool.size : 0;
        if (count > 0 && !pool.template_) {
            eng::Log::Error("ObjectPooler: pool \"" + pool.tag + "\" has no template; it stays empty");
        } else {
            queue.objects.reserve(static_cast<std::size_t>(count));
            for (int i = 0; i < count; ++i) {
                eng::GameObject& copy = scene().Instantiate(pool.template_);
                copy.AddComponent<PoolMember>(this);
                copy.SetActive(false);
                queue.objects.push_back(&copy);
            }
        }
        poolDictionary.emplace(pool.tag, std::move(queue));
    }
    // The scene is whole now: the pools' and the waves' colliders and drawables, hidden until
    // they come in, get their room in the physics and draw lists before the first one wakes.
    std::vector<eng::Collider2D*> colliders;
    scene().FindComponents(colliders);
    scene().GetSystem<eng::PhysicsWorld>().Reserve(colliders.size());
    std::vector<eng::Drawable*> drawables;
    scene().FindComponents(drawables);
    eng::RenderWorld::Of(scene()).Reserve(drawables.size());
}

const ObjectPooler::PoolQueue* ObjectPooler::FindPool(std::string_view tag) const {
    auto it = poolDictionary.find(tag);
    return it == poolDictionary.end() ? nullptr : &it->second;
}

eng::GameObject* ObjectPooler::SpawnFromPool(std::string_view tag, eng::Vec3 position, eng::Quat rotation,
                                             float scaleX) {
    if (!built_) BuildPools();
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) return nullptr;
    PoolQueue& queue = it->second;
    if (queue.objects.empty()) {
        if (!queue.reportedEmpty) {
            queue.reportedEmpty = true;
            eng::Log::Warning("ObjectPooler: pool \"" + it->first + "\" is empty; nothing is handed out");
        }
        return nullptr;
    }

    eng::GameObject* obj = queue.objects[queue.head];
    queue.head = (queue.head + 1) % queue.objects.size();  // back of the queue for its next turn

    // The pool is too small for the moment: this object is still on show.
    if (obj->activeSelf()) ++queue.handedOutInUse;
    // A "Deactive" still pending from the last use would otherwise hide this use early.
    obj->BeginNewUse();
    obj->SetActive(true);
    int inUse = 0;
    for (const eng::GameObject* o : queue.objects) inUse += o->activeSelf();
    if (inUse > queue.peakActive) queue.peakActive = inUse;
    eng::Transform& t = obj->transform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    eng::Vec3 scale = t.localScale();
    scale.x *= scaleX;
    t.SetLocalScale(scale);
    if (auto* pooled = obj->GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
    if (onHandOut) onHandOut(tag, *obj, scaleX);
    return obj;
}
