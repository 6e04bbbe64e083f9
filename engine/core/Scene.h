#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {

class Scene;
class Scheduler;

// An object template ("prefab"): a builder that creates a fresh object (with children and
// components) in a scene and returns its root. Copying a template means calling it again.
using ObjectTemplate = std::function<GameObject&(Scene&)>;

// A per-scene service driven by the frame loop (physics, rendering lists, ...). The engine
// core knows only this interface; modules create their system with Scene::GetSystem<T>().
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One physics step of `dt` game seconds, after every FixedUpdate of the step.
    virtual void FixedStep(float dt) { (void)dt; }
    // After all LateUpdates of a frame.
    virtual void EndFrame() {}
};

// Everything that lives in one loaded scene: its objects, their scheduler and systems.
// Creation and destruction requested during a frame are applied between steps.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    // Creates an active object at the top level or under `parent`.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    // Builds a copy of a template; the copy starts in whatever state the builder leaves it.
    GameObject& Instantiate(const ObjectTemplate& tmpl) { return tmpl(*this); }
    // Destroys an object and its children at the end of the current step.
    void Destroy(GameObject& obj);

    // Top-level objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    // First object, active or not, with this name anywhere in the scene, or nullptr.
    GameObject* FindObject(std::string_view name) const;
    // First component of type T on any object of the scene (active or not), or nullptr.
    template <class T>
    T* FindComponent() const {
        for (auto& o : objects_)
            if (auto* p = o->GetComponent<T>()) return p;
        return nullptr;
    }

    Scheduler& scheduler() { return *scheduler_; }

    template <class T>
    T& GetSystem() {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T&>(*s.system);
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        systems_.push_back({std::type_index(typeid(T)), std::move(owned)});
        return ref;
    }
    template <class T>
    T* FindSystem() const {
        for (auto& s : systems_)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Frame loop, driven by the engine: see Engine::Frame for the order.
    // Runs every pending Awake (creation order, by execution order) then marks the scene live.
    void Begin();
    bool live() const { return live_; }
    void RunPendingStarts();
    void FixedUpdateAll();
    void StepSystems(float dt);
    void UpdateAll();
    void LateUpdateAll();
    void EndFrame();

    // Every live component in execution order (order, then creation), rebuilt when dirty.
    const std::vector<Component*>& OrderedComponents();

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& c);
    void QueueStart(Component& c);
    void ApplyPendingDestroys();

    int buildIndex_;
    std::string name_;
    bool live_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> ordered_;
    bool orderDirty_ = true;
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> pendingDestroys_;
    std::uint64_t nextSequence_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };
    std::vector<SystemEntry> systems_;
};

}  // namespace eng
