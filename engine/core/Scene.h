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
    // In a running scene, Awake and OnEnable of the copy run when the builder returns (so
    // they see the values the builder set); its Start comes at the start of the next frame.
    GameObject& Instantiate(const ObjectTemplate& tmpl);
    // Destroys an object and its children at the end of the current step (at once when the
    // scene is not running yet). Their components get OnDisable, then OnDestroy.
    void Destroy(GameObject& obj);
    // Destroys it once `delaySeconds` of game time have passed (the frame whose game time
    // reaches it, after the due calls); dropped if the object goes first or the scene unloads.
    // A new use (GameObject::BeginNewUse) does not cancel it. A delay <= 0 is Destroy(obj).
    void Destroy(GameObject& obj, float delaySeconds);

    // Top-level objects in creation order.
    std::vector<GameObject*> RootObjects() const;
    // Every object of the scene in creation order.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    std::size_t objectCount() const { return objects_.size(); }
    // Objects and components made in this scene so far, destroyed ones included: what a
    // watcher compares to tell that something was made, without walking the scene.
    std::uint64_t objectsMade() const { return objectsMade_; }
    std::uint64_t componentsMade() const { return nextSequence_; }
    // Objects destroyed so far: a holder of pointers into the scene looks again when it moves.
    std::uint64_t objectsDestroyed() const { return objectsDestroyed_; }
    // First object, active or not, with this name anywhere in the scene, or nullptr.
    GameObject* FindObject(std::string_view name) const;
    // First component of type T on any object of the scene (active or not), or nullptr.
    template <class T>
    T* FindComponent() const {
        for (auto& o : objects_)
            if (auto* p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    // Every component of type T in the scene, in object creation order, appended to `out`.
    template <class T>
    void FindComponents(std::vector<T*>& out) const {
        for (auto& o : objects_)
            for (auto& c : o->components())
                if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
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
    // Marks the scene live, runs every pending Awake (by execution order, then creation),
    // then every OnEnable, and queues the Starts for the first frame.
    void Begin();
    bool live() const { return live_; }
    // Starts of components that became active and enabled since the last frame, by
    // execution order; repeats until none is left (a Start may activate more objects).
    void RunPendingStarts();
    void FixedUpdateAll();
    void StepSystems(float dt);
    void UpdateAll();
    void LateUpdateAll();
    void EndFrame();
    // Applies what the last step created (Awake, OnEnable) and destroyed. Every step above
    // ends with it; the engine also calls it after the scheduler's due calls.
    void ApplyPending();

    // Every live component in execution order (order, then creation), rebuilt when dirty
    // (never while a pass walks it).
    const std::vector<Component*>& OrderedComponents();

private:
    friend class GameObject;
    friend class Component;
    void Register(Component& c);
    void QueueStart(Component& c);
    void ApplyPendingDestroys();
    // Brings each component of the subtree to the state its flags ask for: Awake when first
    // active, OnEnable / OnDisable on changes, Start queued. Deferred while building.
    void SyncTree(GameObject& root);
    void SyncComponent(Component& c);
    void SyncRange(std::size_t first);  // over scratch_[first..]
    void CollectTree(GameObject& root);
    void FlushDeferred();
    // The components one per-frame pass calls, in execution order: the ordered list less
    // those known to lack the hook. Remade when the order changes, pruned after a pass that
    // found one more (most pooled and plain components have no per-frame hooks at all).
    struct PassList {
        explicit PassList(int i) : index(i) {}
        std::vector<Component*> list;
        // Bit i: list[i] is started and enabled, kept so by every change of either. Most listed
        // components wait hidden in pools; the pass finds the few that run by these words.
        std::vector<std::uint64_t> runs;
        int index;  // which of a component's passIndex_ entries is its place here
        bool prune = false;
    };
    template <void (Component::*Hook)(), std::uint8_t kLacks>
    void RunPass(PassList& pass);
    void RemakePassLists();
    static bool RunsBefore(const Component* a, const Component* b);
    // Brings the passes' run bits of `c` up to date with its started and enabled flags.
    void NoteRunState(const Component& c);
    static void Reindex(PassList& pass);

    int deferDepth_ = 0;
    int iterating_ = 0;
    std::vector<Component*> added_;
    std::vector<Component*> startBatch_;
    std::vector<GameObject*> deferred_;
    std::vector<Component*> scratch_;

    int buildIndex_;
    std::string name_;
    bool live_ = false;
    bool unloading_ = false;
    bool destroying_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> ordered_;
    bool orderDirty_ = true;
    PassList fixedPass_{0}, updatePass_{1}, latePass_{2};
    bool passListsDirty_ = true;
    std::vector<Component*> pendingStarts_;
    std::vector<GameObject*> pendingDestroys_;
    std::vector<GameObject*> doomed_;
    std::uint64_t nextSequence_ = 0;  // one per component made
    std::uint64_t objectsMade_ = 0;
    std::uint64_t objectsDestroyed_ = 0;
    std::unique_ptr<Scheduler> scheduler_;
    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<SceneSystem> system;
    };
    std::vector<SystemEntry> systems_;
};

}  // namespace eng
