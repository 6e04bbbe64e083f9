#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class RectTransform;

// A value from 0 to 1 set by dragging along the slider. onValueChanged fires once for each
// change of the value, from a drag or from SetValue, and never when the value stays the same.
// The fill rectangle's right anchor and the handle's anchors follow the value.
class Slider : public Selectable {
public:
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamps to 0..1; fires onValueChanged if the value changes.
    void SetValue(float v);
    // Same without the event (restoring a saved value before listeners care).
    void SetValueWithoutNotify(float v);

    // Grows from the left edge of its parent to the value.
    void SetFillRect(RectTransform* r) { fill_ = r, UpdateVisuals(); }
    // Sits at the value along its parent.
    void SetHandleRect(RectTransform* r) { handle_ = r, UpdateVisuals(); }
    RectTransform* fillRect() const { return fill_; }
    RectTransform* handleRect() const { return handle_; }

protected:
    void OnPointerDown(Vec2 canvasPos) override { SetFromPointer(canvasPos); }
    void OnDrag(Vec2 canvasPos) override { SetFromPointer(canvasPos); }

private:
    void Set(float v, bool notify);
    void SetFromPointer(Vec2 canvasPos);
    void UpdateVisuals();

    float value_ = 0;
    RectTransform* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
};

}  // namespace eng
