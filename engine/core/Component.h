#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class Scene;
class Collider2D;
struct Collision2D;
class Routine;

// Base of every behaviour attached to a scene object. The engine calls the hooks below;
// each states when it runs. Components are created by GameObject::AddComponent and live
// as long as their object.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    // Once, when the object is first active in the hierarchy, even if this component is
    // disabled. Objects built for a scene load wake in Scene::Begin, all Awakes before any
    // OnEnable or Start; objects made in a running scene wake when Instantiate returns or the
    // current step ends. Singletons set Instance here.
    virtual void Awake() {}
    // Each time the component becomes enabled while its object is active in the hierarchy
    // (after its Awake).
    virtual void OnEnable() {}
    // Once, before the component's first Update, the first time it is active and enabled.
    // A component enabled or activated later gets its Start at the start of the next frame;
    // it gets no FixedUpdate, Update or LateUpdate before its Start.
    virtual void Start() {}
    // Every frame while active and enabled, after the frame's physics steps and contacts.
    // (These three defaults note that the component has no such hook, and the scene's passes
    // leave it out from then on; so an override never calls them.)
    virtual void Update() { NoteLacks(kLacksUpdate); }
    // Before each physics step (every 0.02 s of game time) while active and enabled.
    virtual void FixedUpdate() { NoteLacks(kLacksFixedUpdate); }
    // Every frame after all Updates and the scheduler's due calls.
    virtual void LateUpdate() { NoteLacks(kLacksLateUpdate); }
    // When the component is disabled or its object leaves the active hierarchy.
    virtual void OnDisable() {}
    // Once, when its object (or an ancestor) is destroyed by Scene::Destroy, after the
    // OnDisables of everything destroyed with it, or when its scene unloads; whether or not it
    // ever woke, so that whoever keeps a pointer to the object (a pool) can let go of it. The
    // scene is still whole: other objects can be read. Destroy calls made from here are
    // carried out (not during an unload); calls scheduled from here are dropped.
    virtual void OnDestroy() {}

    // Contacts, delivered after the physics step to components of both objects, while the
    // receiving component is enabled and active. `other` is the other object's collider.
    // (The defaults note, as the per-frame ones do, that the type has no such hook; delivery
    // then leaves its components out.)
    virtual void OnTriggerEnter2D(Collider2D& other) {
        (void)other;
        NoteLacks(kLacksTriggerEnter);
    }
    // Each physics step while the pair still overlaps.
    virtual void OnTriggerStay2D(Collider2D& other) {
        (void)other;
        NoteLacks(kLacksTriggerStay);
    }
    virtual void OnTriggerExit2D(Collider2D& other) {
        (void)other;
        NoteLacks(kLacksTriggerExit);
    }
    virtual void OnCollisionEnter2D(Collision2D& collision) {
        (void)collision;
        NoteLacks(kLacksCollisionEnter);
    }
    virtual void OnCollisionExit2D(Collision2D& collision) {
        (void)collision;
        NoteLacks(kLacksCollisionExit);
    }
    // Contact hooks: whether this component's type is known to have only the default one.
    static constexpr std::uint8_t kLacksTriggerEnter = 8, kLacksTriggerStay = 16, kLacksTriggerExit = 32,
                                  kLacksCollisionEnter = 64, kLacksCollisionExit = 128;
    bool lacksHook(std::uint8_t hook) const { return (*lacksHooks_ & hook) != 0; }
    std::uint8_t lacksHooks() const { return *lacksHooks_; }
    // Counts what has been learnt of any type's hooks, so that what is worked out from them can
    // be kept until this moves on.
    static std::uint64_t hooksLearnt() { return hooksLearnt_; }

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const { return enabled_ && ownerActive_ && *ownerActive_; }

    // Lower runs first for Awake, Start, Update, FixedUpdate and LateUpdate; equal orders run
    // in creation order. Set it in the constructor.
    int executionOrder() const { return executionOrder_; }

    // Calls by name: a method registered with ExposeMethod is called after `delaySeconds`
    // of game time, on the first frame whose game time reaches it. Keeps running while the
    // object is hidden; dropped when the scene unloads, the object is destroyed or starts a
    // new use (see GameObject::BeginNewUse). An unknown name logs a warning and does nothing.
    void Invoke(std::string_view methodName, float delaySeconds);
    // Starts a timed sequence owned by this component, with the same lifetime rules. It runs
    // at once up to its first co_await.
    void StartCoroutine(Routine routine);

protected:
    void SetExecutionOrder(int order) { executionOrder_ = order; }
    // Registers a method for Invoke; call it in the constructor. The name is the one the
    // game schedules ("Deactive", "ShowLostPanel").
    void ExposeMethod(std::string name, std::function<void()> fn);

private:
    friend class GameObject;
    friend class Scene;
    friend class Scheduler;
    struct ExposedMethod {
        std::string name;
        std::function<void()> fn;
    };
    const ExposedMethod* FindMethod(std::string_view name) const;

    GameObject* owner_ = nullptr;
    const bool* ownerActive_ = nullptr;  // the owner's activeInHierarchy flag, read inline
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;  // OnEnable delivered and OnDisable not yet
    static constexpr std::uint8_t kLacksUpdate = 1, kLacksFixedUpdate = 2, kLacksLateUpdate = 4;
    // The per-frame and contact hooks found to be the defaults, kept for the whole type once the scene
    // has registered the component, so one instance that runs tells for all its pool.
    std::uint8_t ownLacks_ = 0;
    std::uint8_t* lacksHooks_ = &ownLacks_;
    static inline std::uint64_t hooksLearnt_ = 0;
    void NoteLacks(std::uint8_t hook) {
        if (*lacksHooks_ & hook) return;
        *lacksHooks_ |= hook;
        ++hooksLearnt_;
    }
    int executionOrder_ = 0;
    std::uint64_t sequence_ = 0;  // creation order within the scene
    // Its place in the scene's fixed, update and late pass lists (kNotListed when not in one).
    static constexpr std::uint32_t kNotListed = ~std::uint32_t(0);
    std::uint32_t passIndex_[3] = {kNotListed, kNotListed, kNotListed};
    std::vector<ExposedMethod> methods_;
};

}  // namespace eng
