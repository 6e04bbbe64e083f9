/*
 * Connects a component to its owner's scene, passing enabled changes to the scene and delayed
 * calls and coroutines to its scheduler, with methods looked up by name.
 */
#include "engine/core/Component.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Scheduler.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }

Scene& Component::scene() const { return owner_->scene(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Stored before the scene is told, so SyncComponent sees the new state. Without an owner only
    // the flag changes.
    enabled_ = on;
    if (owner_) owner_->scene().SyncComponent(*this);
}

void Component::Invoke(std::string_view methodName, float delaySeconds) {
    const ExposedMethod* m = FindMethod(methodName);
    if (!m) {
        Log::Warning("Invoke: no method named \"" + std::string(methodName) + "\" on " + owner_->name());
        return;
    }
    owner_->scene().scheduler().Schedule(*this, m, delaySeconds);
}

void Component::StartCoroutine(Routine routine) {
    owner_->scene().scheduler().Start(*this, std::move(routine));
}

void Component::ExposeMethod(std::string name, std::function<void()> fn) {
    for (auto& m : methods_)
        if (m.name == name) {
            // Replacing the function in place keeps names unique and leaves a pointer obtained
            // from FindMethod aimed at the same entry.
            m.fn = std::move(fn);
            return;
        }
    methods_.push_back({std::move(name), std::move(fn)});
}

const Component::ExposedMethod* Component::FindMethod(std::string_view name) const {
    for (auto& m : methods_)
        if (m.name == name) return &m;
    return nullptr;
}

}  // namespace eng
