#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Graphic;
class Selectable;
class UiSystem;

namespace detail {
// Every live widget, in creation order.
std::vector<Selectable*>& LiveSelectables();
}  // namespace detail

// Base of the widgets that answer touches (Button, Slider). Pointers reach it through the
// topmost raycast graphic on it or below it in the hierarchy. Any number of pointers may
// hold it at once (a finger and a key); it counts as pressed while one does.
//
// A widget may carry a binding name ("Jump"): keys, pad buttons and scripts that press that
// name press this widget as a touch at its centre would, so a cover lying over the widget
// blocks them too.
class Selectable : public Component {
public:
    Selectable();
    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);

    // The graphic tinted by the press and disabled looks (default: the first on this object).
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) { targetGraphic_ = g; }
    Color normalColor = Color::White();
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.6f};

    const std::string& binding() const;
    int bindingId() const { return bindingId_; }
    void SetBinding(std::string_view name);

    // A held widget that hands its pointer over: a finger sliding from it onto another such
    // widget lets go of this one and holds that one (two move arrows side by side). Sliding
    // onto anything else, or onto nothing, keeps this one held.
    bool handsOverOnSlide() const { return handsOverOnSlide_; }
    void SetHandsOverOnSlide(bool on) { handsOverOnSlide_ = on; }

    bool isPressed() const { return pressCount_ > 0; }
    int pressCount() const { return pressCount_; }
    std::uint64_t serial() const { return serial_; }

    // True while `s` still exists and is the widget that had this serial.
    static bool IsAlive(const Selectable* s, std::uint64_t serial);
    // Live widgets, for the binding lookup.
    template <class Fn>
    static void ForEachLive(Fn&& fn) {
        for (Selectable* s : detail::LiveSelectables()) fn(*s);
    }

protected:
    // First pointer down on the widget / last pointer up. The pair always matches while the
    // widget exists, even if it was hidden or made non-interactable in between.
    virtual void OnPressBegin() {}
    virtual void OnPressEnd() {}
    // Every pointer down and drag, in canvas units of the widget's canvas.
    virtual void OnPointerDown(Vec2 canvasPos) { (void)canvasPos; }
    virtual void OnDrag(Vec2 canvasPos) { (void)canvasPos; }
    // A pointer went down and up over the widget while it was interactable.
    virtual void OnClick() {}

    void RefreshLook();

private:
    friend class UiSystem;
    void PointerDown(Vec2 canvasPos);
    void PointerUp(bool over);

    bool interactable_ = true;
    bool handsOverOnSlide_ = false;
    Graphic* targetGraphic_ = nullptr;
    int bindingId_ = -1;
    int pressCount_ = 0;
    std::uint64_t serial_;
};

}  // namespace eng
