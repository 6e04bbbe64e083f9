/*
 * Builds input events in code and pushes them onto the shared InputQueue, so the UI handles them
 * in push order. Bindings go by interned id, widgets by address and fingers by id and position.
 */
#include "engine/ui/ScriptedInput.h"

#include "engine/ui/InputQueue.h"

namespace eng {

namespace {
void PushBinding(std::string_view name, InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    // A name that yields a negative id is dropped here without a word to the caller.
    e.binding = BindingNames::Intern(name);
    if (e.binding >= 0) InputQueue::Get().Push(e);
}
void PushWidget(const Selectable& w, InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    // The event holds a bare address; the widget's destructor asks the queue to forget it.
    e.widget = &w;
    InputQueue::Get().Push(e);
}
void PushFinger(std::int64_t id, Vec2 pos, InputEvent::Type type) {
    InputEvent e;
    e.type = type;
    e.kind = PointerKind::Touch;
    e.pointerId = id;
    e.position = pos;
    InputQueue::Get().Push(e);
}
}  // namespace

void ScriptedInput::Press(std::string_view b) { PushBinding(b, InputEvent::Type::BindingDown); }
void ScriptedInput::Release(std::string_view b) { PushBinding(b, InputEvent::Type::BindingUp); }
void ScriptedInput::Tap(std::string_view b) {
    // Down must be queued before up, or the release would come ahead of its press.
    Press(b);
    Release(b);
}

void ScriptedInput::PressWidget(const Selectable& w) { PushWidget(w, InputEvent::Type::WidgetDown); }
void ScriptedInput::ReleaseWidget(const Selectable& w) { PushWidget(w, InputEvent::Type::WidgetUp); }
void ScriptedInput::TapWidget(const Selectable& w) {
    PressWidget(w);
    ReleaseWidget(w);
}

void ScriptedInput::FingerDown(std::int64_t id, Vec2 p) { PushFinger(id, p, InputEvent::Type::PointerDown); }
void ScriptedInput::FingerMove(std::int64_t id, Vec2 p) { PushFinger(id, p, InputEvent::Type::PointerMove); }
void ScriptedInput::FingerUp(std::int64_t id, Vec2 p) { PushFinger(id, p, InputEvent::Type::PointerUp); }

}  // namespace eng
