#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// An on-screen button. onClick fires when a pointer that went down on it comes up over it;
// onPress and onRelease bracket the time it is held (hold-to-move buttons), however many
// pointers hold it.
class Button : public Selectable {
public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

protected:
    void OnPressBegin() override { onPress.Invoke(); }
    void OnPressEnd() override { onRelease.Invoke(); }
    void OnClick() override { onClick.Invoke(); }
};

}  // namespace eng
