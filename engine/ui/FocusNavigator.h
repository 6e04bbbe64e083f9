#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Image;
class Scene;
class Selectable;
class UiSystem;

// A screen or panel that keys and pads can walk. While it is shown (and no scope drawn above
// it is), the navigator moves a highlight between the widgets below it that a touch could
// press, and its keys press them. Scopes nest: a panel opened over a screen takes over
// until it closes, and the screen gets back the widget it had.
class FocusScope : public Component {
public:
    FocusScope();
    ~FocusScope() override;

    // Back (Escape, pad B) presses the first of these that a touch at its centre would reach.
    std::vector<Selectable*> back;
    // NextTab / PreviousTab press the neighbour of the chosen tab (wrapping), or the pager
    // buttons when the scope has no tabs.
    std::vector<Selectable*> tabs;
    std::function<int()> chosenTab;
    Selectable* nextPage = nullptr;
    Selectable* previousPage = nullptr;
    // The widget to highlight when the scope opens; if unset, or it returns one that cannot
    // be pressed, the first in reading order that is not a back button.
    std::function<Selectable*()> initial;
    // Scopes above (a higher value) win over those below, whatever the hierarchy says.
    int priority = 0;

    // Every live scope, in creation order.
    static const std::vector<FocusScope*>& All();

private:
    friend class FocusNavigator;
    Selectable* focused_ = nullptr;
    std::uint64_t focusedSerial_ = 0;
    bool wasActive_ = false;
    int chosenTab_ = -1;  // chosenTab() at the last frame
};

// Keyboard and game-controller focus for the UI of one scene. It listens to the bindings
// "NavUp", "NavDown", "NavLeft", "NavRight" (move the highlight: left and right in reading
// order, up and down to the nearest row), "NavPress" (press the highlighted widget),
// "NavBack", "NavNextTab", "NavPreviousTab" and "NavShift" (held: NextTab goes back).
// A slider that has the highlight takes left and right as steps of its value.
//
// Every press it makes is a touch at the widget's centre through the UiSystem, so a cover
// over the widget blocks it exactly as it blocks a finger. Widgets that such a touch would
// not reach are skipped by the highlight.
class FocusNavigator : public Component {
public:
    static constexpr float kSliderStep = 0.1f;
    // Above every game canvas, below the loading picture's.
    static constexpr int kSortingOrder = 95;

    // The navigator of `scene`, created on first use with its highlight canvas.
    static FocusNavigator& Install(Scene& scene);

    void Awake() override;
    void OnDestroy() override;
    void LateUpdate() override;

    // The scope whose widgets the keys reach now, or nullptr.
    FocusScope* ActiveScope();
    // The highlighted widget, or nullptr.
    Selectable* focused();
    // Called by the UiSystem for each binding that goes down or comes up.
    void OnBinding(int bindingId, bool down);

    // Focus order of the active scope's widgets (reading order), for tests and the bots.
    const std::vector<Selectable*>& Focusables();

private:
    enum Action { kUp, kDown, kLeft, kRight, kPress, kBack, kNextTab, kPreviousTab, kShift, kActions };
    struct Held {
        Selectable* widget = nullptr;
        std::uint64_t serial = 0;
    };

    void Collect(FocusScope& scope);
    bool Reachable(Selectable& s);
    Rect ScreenRect(const Selectable& s) const;
    void EnsureFocus(FocusScope& scope);
    void SetFocus(FocusScope& scope, Selectable* s);
    void Move(FocusScope& scope, Action a);
    void PressDown(Action a, Selectable* s);
    void PressUp(Action a);
    Selectable* TabTarget(FocusScope& scope, int step);
    void PlaceHighlight();
    void FollowChosenTab(FocusScope& scope);

    UiSystem* ui_ = nullptr;
    int ids_[kActions] = {};
    bool shiftHeld_ = false;
    Held held_[kActions] = {};
    std::vector<Selectable*> focusables_;
    std::vector<Selectable*> candidates_;
    Image* edges_[4] = {};
};

}  // namespace eng
