#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Selectable;

// Where a pointer comes from. Each (kind, id) pair is its own pointer: the mouse is
// (Mouse, -1), every touch finger is (Touch, fingerId), so one finger can hold a button
// while another taps a second one.
enum class PointerKind : std::uint8_t { Mouse, Touch };

// pointerId of a PointerCancel that lets go of every pointer and binding (focus lost).
inline constexpr std::int64_t kAllPointers = INT64_MIN;

// One piece of input waiting for the UI. Backends (SDL, the scripted source) push these;
// the scene's UiSystem takes them all once per frame, on the main thread.
struct InputEvent {
    enum class Type : std::uint8_t {
        PointerDown,
        PointerMove,
        PointerUp,
        PointerCancel,  // the pointer is gone without a release over anything (focus lost)
        BindingDown,    // a key, pad button or script pressed the widget bound to `binding`
        BindingUp,
        WidgetDown,  // a script pressed `widget` directly
        WidgetUp,
    };
    Type type = Type::PointerMove;
    PointerKind kind = PointerKind::Mouse;
    std::int64_t pointerId = -1;
    Vec2 position;  // output pixels, origin top-left, y down (pointer events)
    int binding = -1;
    const Selectable* widget = nullptr;
};

// Binding names ("Jump", "MoveLeft") are interned once into small ids so that events and
// widgets compare integers, not strings.
namespace BindingNames {
// The id of `name`, created on first use. Empty names have no id (-1).
int Intern(std::string_view name);
// The id of `name`, or -1 if no one has used it.
int Find(std::string_view name);
const std::string& Name(int id);
int count();
}  // namespace BindingNames

// The process-wide queue between input backends and the UI. Fixed capacity: when a frame
// brings more events than fit, pointer moves are merged and the overflow is dropped with
// one warning, never reallocated mid-game.
class InputQueue {
public:
    static constexpr std::size_t kCapacity = 512;
    static InputQueue& Get();

    void Push(const InputEvent& e);
    // Swaps the pending events into `out` (cleared first); both keep their capacity.
    void TakeAll(std::vector<InputEvent>& out);
    // Drops queued events that name `widget` (it is being destroyed).
    void Forget(const Selectable* widget);
    void Clear() { events_.clear(); }
    std::size_t size() const { return events_.size(); }

private:
    InputQueue();
    std::vector<InputEvent> events_;
    bool warned_ = false;
};

}  // namespace eng
