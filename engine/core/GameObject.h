#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;

// A scene object: a name, a tag, an active flag, a place in the hierarchy, a transform and
// its components. Objects belong to their scene (Scene::CreateObject) and are never copied;
// an object template is a builder function (see ObjectTemplate in Scene.h).
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }

    Scene& scene() const { return *scene_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Showing and hiding. Activation runs Awake (first time), OnEnable and queues Start for
    // components of every object that becomes active in the hierarchy; hiding runs OnDisable.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    // Hierarchy. SetParent(nullptr) detaches the object to the top level of the scene.
    // With keepWorld the object stays where it is in the world.
    GameObject* parent() const { return parent_; }
    // Counts every change of parent of any object, so that what depends on the ancestry can be
    // kept until it moves on.
    static std::uint64_t parentChanges() { return parentChanges_; }
    void SetParent(GameObject* parent, bool keepWorld = true);
    void DetachFromParent() { SetParent(nullptr, true); }
    std::size_t childCount() const { return children_.size(); }
    GameObject& GetChild(std::size_t index) const;
    // Direct child with this name, or nullptr.
    GameObject* FindChild(std::string_view name) const;
    const std::vector<GameObject*>& children() const { return children_; }

    // Adds a component. In a running scene its Awake and OnEnable run when the current step
    // (or the enclosing Scene::Instantiate) ends, if the object is active then; before the
    // scene starts they wait for Scene::Begin; on an inactive object, for its activation.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    // First component of type T (or derived) on this object, or nullptr.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    // First T on this object or the nearest ancestor that has one, or nullptr.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* p = o->GetComponent<T>()) return p;
        return nullptr;
    }
    // First T on this object or its descendants, depth first, or nullptr.
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* p = GetComponent<T>()) return p;
        for (auto* ch : children_)
            if (auto* p = ch->GetComponentInChildren<T>()) return p;
        return nullptr;
    }
    // Tries each type in the given order with GetComponentInParent and returns the first hit.
    template <class... Ts>
    Component* GetFirstComponentInParent() const {
        Component* found = nullptr;
        ((found = found ? found : static_cast<Component*>(GetComponentInParent<Ts>())), ...);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The hooks (Component::kLacks...) that every component of this object is known to lack:
    // contact delivery passes over an object none of whose components hears the event.
    std::uint8_t hooksAllLack() const {
        if (hooksAllLackAt_ != Component::hooksLearnt()) RefreshHooksAllLack();
        return hooksAllLack_;
    }

    // A new use of a pooled object: drops every pending call and timed sequence of the
    // components of this object and its descendants, so that a call scheduled during an
    // earlier use cannot cut this one short. They leave the scheduler at once (a delayed
    // destroy stays). A sequence that calls it on its own object ends at its next wait.
    void BeginNewUse();
    std::uint32_t generation() const { return generation_; }
    // Scene::Destroy was asked for this object (or an ancestor); it goes at the end of the step.
    bool isDestroying() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (o->destroyPending_) return true;
        return false;
    }

private:
    friend class Scene;
    friend class Scheduler;
    void Attach(std::unique_ptr<Component> c);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Transform transform_{*this};
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    // Physics and contact delivery ask activeInHierarchy of every collider and receiver each
    // step, so it is kept as a flag, brought up to date down the tree on every activation,
    // deactivation and change of parent (a subtree whose state holds is not walked).
    void RefreshActiveInHierarchy();
    static inline std::uint64_t parentChanges_ = 0;
    bool activeInHierarchy_ = true;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    void RefreshHooksAllLack() const;
    mutable std::uint8_t hooksAllLack_ = 0;
    mutable std::uint64_t hooksAllLackAt_ = ~std::uint64_t(0);  // hooksLearnt() then; reset by Attach
    std::uint32_t generation_ = 0;
    bool destroyPending_ = false;                // Destroy was asked
    bool doomed_ = false;                        // being removed in this round
    std::uint32_t scheduledHead_ = 0xffffffffu;  // first of its scheduler entries
};

}  // namespace eng
