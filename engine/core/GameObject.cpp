/*
 * Keeps the object tree and its active flags consistent, and tells the scene when they change.
 * Activation and reparenting first settle the flags of the whole subtree, then call the scene's
 * SyncTree, so that it sees only final states. New components are linked to their owner before the
 * scene registers them.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Scheduler.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActiveInHierarchy() {
    const bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // then every descendant is right already
    activeInHierarchy_ = now;
    for (GameObject* c : children_) c->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    // Below an inactive parent nothing changes for the components.
    if (parent_ && !parent_->activeInHierarchy()) return;
    scene_->SyncTree(*this);
}

void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so making an object its own parent is caught too.
    for (GameObject* p = parent; p; p = p->parent_)
        ENG_ASSERT(p != this, "SetParent would make an object its own ancestor");
    ENG_ASSERT(!parent || parent->scene_ == scene_, "parent belongs to another scene");

    const bool wasActive = activeInHierarchy();
    // The world pose depends on the current parent, so it must be read before the link is changed.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = parent;
    ++parentChanges_;
    RefreshActiveInHierarchy();
    if (parent_) parent_->children_.push_back(this);

    if (keepWorld) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        transform_.SetLossyScale(worldScale);
    } else {
        transform_.SetLocalPosition(transform_.localPosition());  // counts as a change
    }
    if (wasActive != activeInHierarchy()) scene_->SyncTree(*this);
}

GameObject& GameObject::GetChild(std::size_t index) const {
    ENG_ASSERT(index < children_.size(), "child index out of range");
    return *children_[index];
}

GameObject* GameObject::FindChild(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

void GameObject::BeginNewUse() {
    // The generation moves on even when the scene has no scheduler and there are no calls to drop.
    ++generation_;
    if (scene_->scheduler_) scene_->scheduler_->DropCalls(*this);
    for (GameObject* c : children_) c->BeginNewUse();
}

void GameObject::RefreshHooksAllLack() const {
    // Starts with every bit set and keeps those all components share: masks 24 and 40 leave 8. An
    // object without components therefore lacks every hook.
    std::uint8_t all = 0xff;
    for (const auto& c : components_) all &= c->lacksHooks();
    hooksAllLack_ = all;
    hooksAllLackAt_ = Component::hooksLearnt();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // A stamp the counter does not reach in practice, so the next hooksAllLack recomputes with the
    // new component included.
    hooksAllLackAt_ = ~std::uint64_t(0);
    c->owner_ = this;
    // The component reads this flag through the pointer, so the object must stay at its address;
    // it cannot be copied.
    c->ownerActive_ = &activeInHierarchy_;
    Component& ref = *c;
    components_.push_back(std::move(c));
    scene_->Register(ref);
}

}  // namespace eng
