/*
 * Owns a scene's objects and calls the lifecycle and per-frame hooks of their components in a
 * fixed order. A component enters through Register, gets Awake and OnEnable from a sync, gets
 * Start from RunPendingStarts, and is then reached by the three update passes. No hook but
 * OnDisable and OnDestroy runs before Begin makes the scene live. Work asked for during a pass
 * waits in queues that ApplyPending empties once no pass is running, so a pass never walks freed
 * components. Small flags on components and objects keep repeated requests and nested calls from
 * running a hook twice.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <bit>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/time/Scheduler.h"

namespace eng {

// Sequence numbers are handed out once each, so two components never tie and std::sort, which is
// not stable, still gives one order. Order -10 with sequence 7 runs before order 0 with sequence
// 2, which runs before order 0 with sequence 5.
bool Scene::RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->sequence_ < b->sequence_;
}

Scene::Scene(int buildIndex, std::string name)
    : buildIndex_(buildIndex), name_(std::move(name)), scheduler_(std::make_unique<Scheduler>()) {
    // Sized for a busy level so that frames never grow these lists.
    ordered_.reserve(1024);
    added_.reserve(256);
    pendingStarts_.reserve(256);
    startBatch_.reserve(256);
    deferred_.reserve(256);
    scratch_.reserve(1024);
    pendingDestroys_.reserve(64);
    doomed_.reserve(256);
    objects_.reserve(1024);
}

Scene::~Scene() {
    // Everyone hears the unload while the scene is still whole (new objects made meanwhile
    // too); nothing can be destroyed any more.
    unloading_ = true;
    // Indexes, with the sizes read again each time, because OnDestroy may add objects or
    // components and so move the vectors' storage.
    for (std::size_t i = 0; i < objects_.size(); ++i)
        for (std::size_t j = 0; j < objects_[i]->components_.size(); ++j)
            objects_[i]->components_[j]->OnDestroy();
    // Sequences first (they may point at components), then objects, then the systems the
    // objects' components may still unregister from.
    scheduler_.reset();
    objects_.clear();
    systems_.clear();
}

// The reference stays good while objects_ grows, since the vector moves only the owning pointers
// and not the objects.
GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    ++objectsMade_;
    GameObject& obj = *objects_.back();
    if (parent) obj.SetParent(parent, false);
    return obj;
}

GameObject& Scene::Instantiate(const ObjectTemplate& tmpl) {
    // While the depth is above zero, syncs only queue their object, so no Awake sees a half-built
    // template. With nested calls only the outermost one flushes.
    ++deferDepth_;
    GameObject& root = tmpl(*this);
    --deferDepth_;
    FlushDeferred();
    return root;
}

void Scene::Destroy(GameObject& obj) {
    ENG_ASSERT(obj.scene_ == this, "Destroy: object of another scene");
    if (obj.destroyPending_ || unloading_) return;
    obj.destroyPending_ = true;
    pendingDestroys_.push_back(&obj);
    // Before Begin the destruction is carried out at once; in a live scene the object stays until
    // the next ApplyPending.
    if (!live_) ApplyPendingDestroys();
}

void Scene::Destroy(GameObject& obj, float delaySeconds) {
    ENG_ASSERT(obj.scene_ == this, "Destroy: object of another scene");
    if (delaySeconds <= 0) {
        Destroy(obj);
        return;
    }
    if (obj.isDestroying() || unloading_) return;
    scheduler_->ScheduleDestroy(obj, delaySeconds);
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (!o->parent_) roots.push_back(o.get());
    return roots;
}

// Looks through objects in order of creation, so the oldest of several with one name is returned.
// An object waiting to be destroyed is still found.
GameObject* Scene::FindObject(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name_ == name) return o.get();
    return nullptr;
}

// ---- lifecycle --------------------------------------------------------------------------

namespace {
// What is known of each component type's per-frame hooks (Component::lacksHooks_).
std::uint8_t& LacksOfType(const Component& c) {
    // A new entry starts at 0, meaning no hook is known to be missing, so a type begins in all
    // three pass lists. References into an unordered_map survive rehashing, which lets Register
    // keep a pointer to the byte.
    static std::unordered_map<std::type_index, std::uint8_t> known;
    return known[std::type_index(typeid(c))];
}
}  // namespace

void Scene::Register(Component& c) {
    c.lacksHooks_ = &LacksOfType(c);
    c.sequence_ = nextSequence_++;
    // Every component can wait for its Start at once (a wave enabled in one go): the start
    // lists grow here, while objects are being made anyway, never in a frame.
    if (pendingStarts_.capacity() < nextSequence_) {
        // nextSequence_ counts every component ever registered, so it is never less than the
        // number that can wait. Going from a capacity of 256 to 257 components reserves 512. Both
        // lists grow together because RunPendingStarts swaps them.
        const std::size_t room = std::max<std::size_t>(nextSequence_, 2 * pendingStarts_.capacity());
        pendingStarts_.reserve(room);
        startBatch_.reserve(room);
    }
    added_.push_back(&c);
    orderDirty_ = true;
    // Queues the owner so that the next flush wakes the new component. Only the last entry is
    // compared, which drops the usual repeats; others do no harm, as SyncRange checks the flags
    // before each hook.
    if (live_ && (deferred_.empty() || deferred_.back() != c.owner_)) deferred_.push_back(c.owner_);
}

void Scene::QueueStart(Component& c) {
    c.startQueued_ = true;
    pendingStarts_.push_back(&c);
}

// Takes the root's components whatever its state, so switching it off still reaches those that
// need OnDisable, but enters only children whose own switch is on.
void Scene::CollectTree(GameObject& root) {
    for (auto& c : root.components_) scratch_.push_back(c.get());
    for (GameObject* child : root.children_)
        if (child->activeSelf_) CollectTree(*child);
}

// scratch_ works as a stack. A hook may start a nested sync, which pushes its components above
// this range and cuts them off again, so the range is read by index and its end is fixed
// beforehand.
void Scene::SyncRange(std::size_t first) {
    const std::size_t end = scratch_.size();
    std::sort(scratch_.begin() + static_cast<std::ptrdiff_t>(first), scratch_.end(), RunsBefore);
    // Every Awake of the batch before any OnEnable, so singletons are set when others enable.
    for (std::size_t i = first; i < end; ++i) {
        Component* c = scratch_[i];
        // Tested just before each call, because an earlier Awake in the batch may have destroyed
        // or switched off this owner.
        if (!c->awoken_ && !c->owner_->destroyPending_ && c->owner_->activeInHierarchy()) {
            c->awoken_ = true;
            c->Awake();
        }
    }
    for (std::size_t i = first; i < end; ++i) {
        Component* c = scratch_[i];
        const bool want =
            c->awoken_ && c->enabled_ && !c->owner_->destroyPending_ && c->owner_->activeInHierarchy();
        // The flag, the run bit and the queued Start are all set before the hook, so a sync from
        // inside OnEnable finds the new state and does not call it again. A component switched on
        // and off between two syncs gets neither hook.
        if (want && !c->enableNotified_) {
            c->enableNotified_ = true;
            NoteRunState(*c);
            if (!c->started_ && !c->startQueued_) QueueStart(*c);
            c->OnEnable();
        } else if (!want && c->enableNotified_) {
            c->enableNotified_ = false;
            NoteRunState(*c);
            c->OnDisable();
        }
    }
}

void Scene::SyncTree(GameObject& root) {
    if (!live_) return;
    if (deferDepth_ > 0) {
        if (deferred_.empty() || deferred_.back() != &root) deferred_.push_back(&root);
        return;
    }
    const std::size_t first = scratch_.size();
    CollectTree(root);
    SyncRange(first);
    scratch_.resize(first);
}

void Scene::SyncComponent(Component& c) {
    if (!live_) return;
    if (deferDepth_ > 0) {
        if (deferred_.empty() || deferred_.back() != c.owner_) deferred_.push_back(c.owner_);
        return;
    }
    const std::size_t first = scratch_.size();
    scratch_.push_back(&c);
    SyncRange(first);
    scratch_.resize(first);
}

// Hooks run here may queue more objects, so the list is emptied before the sync and the loop goes
// on until a round adds nothing.
void Scene::FlushDeferred() {
    if (!live_ || deferDepth_ > 0) return;
    while (!deferred_.empty()) {
        const std::size_t first = scratch_.size();
        for (GameObject* o : deferred_) CollectTree(*o);
        deferred_.clear();
        SyncRange(first);
        scratch_.resize(first);
    }
}

void Scene::Begin() {
    if (live_) return;
    live_ = true;
    // Holds back syncs asked for by the first hooks until every existing component has had its
    // turn. The depth must drop again before ApplyPending, or the flush would return at once.
    ++deferDepth_;
    const std::size_t first = scratch_.size();
    for (auto& o : objects_)
        for (auto& c : o->components_) scratch_.push_back(c.get());
    SyncRange(first);
    scratch_.resize(first);
    --deferDepth_;
    ApplyPending();
}

void Scene::RunPendingStarts() {
    ApplyPending();
    while (!pendingStarts_.empty()) {
        // The swap lets a Start that enables other components fill pendingStarts_ while this batch
        // is walked; they start in the next round.
        std::swap(startBatch_, pendingStarts_);
        std::sort(startBatch_.begin(), startBatch_.end(), RunsBefore);
        for (std::size_t i = 0; i < startBatch_.size(); ++i) {
            Component* c = startBatch_[i];
            // Cleared even when the Start is then skipped, so a component disabled in the meantime
            // can be queued again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->enableNotified_ || c->owner_->destroyPending_) continue;
            c->started_ = true;
            NoteRunState(*c);
            c->Start();
        }
        // Emptied before ApplyPending, which may free components and removes them from
        // pendingStarts_ but not from this batch.
        startBatch_.clear();
        ApplyPending();
    }
}

// Keeps the bit at a component's list position equal to "started and enabled", so it must be
// called after either flag changes. Position 70 is bit 6 of word 1. A component not listed is
// skipped; Reindex reads its flags if it is listed later.
void Scene::NoteRunState(const Component& c) {
    const bool runs = c.started_ && c.enableNotified_;
    for (PassList* pass : {&fixedPass_, &updatePass_, &latePass_}) {
        const std::uint32_t i = c.passIndex_[pass->index];
        if (i == Component::kNotListed) continue;
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        if (runs)
            pass->runs[i / 64] |= bit;
        else
            pass->runs[i / 64] &= ~bit;
    }
}

void Scene::Reindex(PassList& pass) {
    // Rounds up to whole words: 130 components take (130 + 63) / 64 = 3.
    pass.runs.assign((pass.list.size() + 63) / 64, 0);
    for (std::size_t i = 0; i < pass.list.size(); ++i) {
        Component* c = pass.list[i];
        c->passIndex_[pass.index] = std::uint32_t(i);
        if (c->started_ && c->enableNotified_) pass.runs[i / 64] |= std::uint64_t(1) << (i % 64);
    }
}

void Scene::RemakePassLists() {
    for (auto [pass, lacks] : {std::pair{&fixedPass_, Component::kLacksFixedUpdate},
                               std::pair{&updatePass_, Component::kLacksUpdate},
                               std::pair{&latePass_, Component::kLacksLateUpdate}}) {
        pass->list.clear();
        for (Component* c : ordered_) {
            // Reset first, because a component left out of the new list would otherwise keep an
            // old position and change another one's bit.
            c->passIndex_[pass->index] = Component::kNotListed;
            if (!(*c->lacksHooks_ & lacks)) pass->list.push_back(c);
        }
        Reindex(*pass);
        pass->prune = false;
    }
    passListsDirty_ = false;
}

// Walks the set bits of runs instead of the whole list, so idle components cost almost nothing.
// iterating_ keeps the lists and their indexes fixed during the walk, also when a hook starts
// another pass.
template <void (Component::*Hook)(), std::uint8_t kLacks>
void Scene::RunPass(PassList& pass) {
    OrderedComponents();
    if (passListsDirty_ && iterating_ == 0) RemakePassLists();
    const std::vector<Component*>& list = pass.list;
    const std::vector<std::uint64_t>& runs = pass.runs;
    ++iterating_;
    // Components added during the pass wait in added_ and join the next pass. A hook may switch
    // any listed component on or off, so the word is read again after each call: every one
    // reached is called as it stands then, as a walk of the whole list would.
    const std::size_t words = runs.size();
    for (std::size_t w = 0; w < words; ++w) {
        std::uint64_t pending = runs[w];
        while (pending) {
            const int b = std::countr_zero(pending);
            Component* c = list[w * 64 + std::size_t(b)];
            (c->*Hook)();
            if (*c->lacksHooks_ & kLacks) pass.prune = true;
            // Keeps only the bits above the one just handled: after bit 5, bits 6 to 63. Bit 63 is
            // a separate case because shifting a 64-bit value by 64 is undefined.
            pending = b == 63 ? 0 : runs[w] & (~std::uint64_t(0) << (b + 1));
        }
    }
    --iterating_;
    if (pass.prune && iterating_ == 0) {
        // Components about to leave lose their position here, since Reindex afterwards visits only
        // those that remain.
        for (Component* c : pass.list)
            if (*c->lacksHooks_ & kLacks) c->passIndex_[pass.index] = Component::kNotListed;
        std::erase_if(pass.list, [](const Component* c) { return (*c->lacksHooks_ & kLacks) != 0; });
        Reindex(pass);
        pass.prune = false;
    }
    ApplyPending();
}

void Scene::FixedUpdateAll() { RunPass<&Component::FixedUpdate, Component::kLacksFixedUpdate>(fixedPass_); }
void Scene::UpdateAll() { RunPass<&Component::Update, Component::kLacksUpdate>(updatePass_); }
void Scene::LateUpdateAll() { RunPass<&Component::LateUpdate, Component::kLacksLateUpdate>(latePass_); }

void Scene::StepSystems(float dt) {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->FixedStep(dt);
    ApplyPending();
}

void Scene::EndFrame() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].system->EndFrame();
    ApplyPending();
}

// Does nothing inside a pass; RunPass lowers iterating_ before calling it, so the outermost pass
// does the work.
void Scene::ApplyPending() {
    if (iterating_ > 0) return;
    FlushDeferred();
    ApplyPendingDestroys();
}

const std::vector<Component*>& Scene::OrderedComponents() {
    // During a pass the old order is returned and the new components stay in added_ until a later
    // call can merge them.
    if (orderDirty_ && iterating_ == 0) {
        ordered_.insert(ordered_.end(), added_.begin(), added_.end());
        added_.clear();
        std::sort(ordered_.begin(), ordered_.end(), RunsBefore);
        orderDirty_ = false;
        passListsDirty_ = true;
    }
    return ordered_;
}

namespace {
// Collects a subtree once, even when a descendant was asked for too.
void MarkTree(GameObject& o, std::vector<GameObject*>& out, bool GameObject::*mark) {
    // If a parent and its child were both asked for, the second visit to the child stops here, so
    // each object is listed once.
    if (o.*mark) return;
    o.*mark = true;
    out.push_back(&o);
    for (GameObject* c : o.children()) MarkTree(*c, out, mark);
}
}  // namespace

void Scene::ApplyPendingDestroys() {
    // Destroys asked for from the hooks below (at once, before the scene runs) join the next
    // round of the loop instead of tearing down objects this round still walks.
    if (iterating_ > 0 || destroying_) return;
    destroying_ = true;
    while (!pendingDestroys_.empty()) {
        // Whole subtrees go; children of a destroyed object are destroyed with it.
        std::vector<GameObject*>& doomed = doomed_;
        doomed.clear();
        for (GameObject* root : pendingDestroys_) MarkTree(*root, doomed, &GameObject::doomed_);
        pendingDestroys_.clear();
        // Marks the descendants too, so a Destroy call on one of them from the hooks below is
        // ignored.
        for (GameObject* o : doomed) o->destroyPending_ = true;

        // Every OnDisable of the round comes before the first OnDestroy, while all the doomed
        // objects still exist.
        for (GameObject* o : doomed)
            for (auto& c : o->components_)
                if (c->enableNotified_) {
                    c->enableNotified_ = false;
                    NoteRunState(*c);
                    c->OnDisable();
                }
        // Indexes: OnDestroy may add components (they are doomed with their object).
        for (GameObject* o : doomed)
            for (std::size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->OnDestroy();
        for (GameObject* o : doomed) {
            scheduler_->DropObject(*o);
            // Only the top of a doomed subtree is unlinked from a surviving parent; links inside
            // the subtree go away with its objects.
            if (o->parent_ && !o->parent_->doomed_) {
                auto& siblings = o->parent_->children_;
                siblings.erase(std::find(siblings.begin(), siblings.end(), o));
                o->parent_ = nullptr;
                ++GameObject::parentChanges_;
                o->RefreshActiveInHierarchy();
            }
        }
        // Reads the owner's flag, so these lists must be cleaned before objects_ frees the owners.
        auto doomedComponent = [](Component* c) { return c->owner_->doomed_; };
        std::erase_if(ordered_, doomedComponent);
        // The pass lists are not cleaned here; this flag makes RunPass rebuild them before it
        // reads them again.
        passListsDirty_ = true;
        std::erase_if(added_, doomedComponent);
        std::erase_if(pendingStarts_, doomedComponent);
        std::erase_if(deferred_, [](GameObject* o) { return o->doomed_; });
        // Destroy requests made from OnDisable or OnDestroy above are handled by the next round.
        std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->doomed_; });
        objectsDestroyed_ += doomed.size();
    }
    doomed_.clear();
    destroying_ = false;
}

}  // namespace eng
