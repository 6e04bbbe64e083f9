/*
 * Holds input events between the code that pushes them and the UI, and turns binding names into
 * small ids. Ids are positions in one table that only grows, so an id keeps its name for the whole
 * run. The queue merges repeated moves, drops what does not fit, and gives up its whole content in
 * one swap.
 */
#include "engine/ui/InputQueue.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"

namespace eng {

namespace {
// Each string has its own allocation, so references from Name stay valid when the vector grows.
std::vector<std::unique_ptr<std::string>>& NameTable() {
    static std::vector<std::unique_ptr<std::string>> names;
    return names;
}
}  // namespace

int BindingNames::Intern(std::string_view name) {
    if (name.empty()) return -1;
    int id = Find(name);
    if (id >= 0) return id;
    NameTable().push_back(std::make_unique<std::string>(name));
    return static_cast<int>(NameTable().size()) - 1;
}

int BindingNames::Find(std::string_view name) {
    auto& names = NameTable();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (*names[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& BindingNames::Name(int id) {
    static const std::string none;
    auto& names = NameTable();
    if (id < 0 || id >= static_cast<int>(names.size())) return none;
    return *names[static_cast<std::size_t>(id)];
}

int BindingNames::count() { return static_cast<int>(NameTable().size()); }

InputQueue::InputQueue() { events_.reserve(kCapacity); }

InputQueue& InputQueue::Get() {
    static InputQueue queue;
    return queue;
}

void InputQueue::Push(const InputEvent& e) {
    // A move right after a move of the same pointer only updates the position.
    if (e.type == InputEvent::Type::PointerMove && !events_.empty()) {
        InputEvent& last = events_.back();
        // Merging only with the newest event keeps moves in order with presses and releases. It
        // comes before the capacity check, so even a full queue can update a move at its end.
        if (last.type == InputEvent::Type::PointerMove && last.kind == e.kind &&
            last.pointerId == e.pointerId) {
            last.position = e.position;
            return;
        }
    }
    if (events_.size() >= kCapacity) {
        if (!warned_)
            Log::Warning("Input: more events in one frame than the queue holds; extra events dropped");
        warned_ = true;
        return;
    }
    events_.push_back(e);
}

void InputQueue::TakeAll(std::vector<InputEvent>& out) {
    out.clear();
    out.swap(events_);
    // The queue now owns the caller's old buffer, which may be smaller, so it is topped up before
    // the next Push.
    if (events_.capacity() < kCapacity) events_.reserve(kCapacity);
}

void InputQueue::Forget(const Selectable* widget) {
    std::erase_if(events_, [widget](const InputEvent& e) { return e.widget == widget; });
}

}  // namespace eng
