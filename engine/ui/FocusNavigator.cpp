/*
 * Turns navigation bindings into widget presses and keeps a four-bar highlight around the focused
 * widget. OnBinding maps a binding id to an action, picks the winning scope through ActiveScope,
 * then moves the focus or sends WidgetDown and WidgetUp events through the UiSystem. Focus is
 * stored in the scope, not in the navigator, so a covered scope keeps its widget. Collect rebuilds
 * the shared candidates_ and focusables_ lists from the current layout, and EnsureFocus must run
 * before the focused widget is used, since it replaces one that can no longer be reached.
 * LateUpdate repeats that check and places the bars.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
// The function-local static is built on first use, so a scope can register whatever the
// initialisation order. The pointers are not owned: scopes add and remove themselves.
std::vector<FocusScope*>& LiveScopes() {
    static std::vector<FocusScope*> scopes;
    return scopes;
}

// Same order as FocusNavigator::Action: OnBinding casts the index of the matching id straight to
// an action, so a name and its enumerator must move together.
constexpr const char* kActionNames[] = {"NavUp",   "NavDown",    "NavLeft",        "NavRight", "NavPress",
                                        "NavBack", "NavNextTab", "NavPreviousTab", "NavShift"};
constexpr Color kHighlight{1.0f, 0.84f, 0.2f, 1};
// Both the thickness of a highlight bar and its distance out from the widget, in canvas units.
constexpr float kEdge = 6;

Vec2 Centre(const Rect& r) { return {r.x + r.w * 0.5f, r.y + r.h * 0.5f}; }

// The walk starts at the object itself, so a widget on the scope's own object counts as below it.
bool Below(const GameObject& o, const GameObject& root) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &root) return true;
    return false;
}

int Depth(const GameObject& o) {
    int d = 0;
    for (const GameObject* p = o.parent(); p; p = p->parent()) ++d;
    return d;
}

// Overwrites the result on the way up, so with nested canvases the topmost one wins. Null when
// there is no canvas above.
const Canvas* RootCanvas(const GameObject& o) {
    const Canvas* root = nullptr;
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}
}  // namespace

FocusScope::FocusScope() { LiveScopes().push_back(this); }
FocusScope::~FocusScope() { std::erase(LiveScopes(), this); }
const std::vector<FocusScope*>& FocusScope::All() { return LiveScopes(); }

// ---- set-up -------------------------------------------------------------------------------

FocusNavigator& FocusNavigator::Install(Scene& scene) {
    // Makes repeated calls harmless: a scene that already has a navigator gets that one back, with
    // no second highlight canvas.
    if (auto* existing = scene.FindComponent<FocusNavigator>()) return *existing;
    Canvas& canvas = CreateCanvas(scene, "FocusHighlight", kSortingOrder);
    return canvas.gameObject().AddComponent<FocusNavigator>();
}

void FocusNavigator::Awake() {
    for (int i = 0; i < kActions; ++i) ids_[i] = BindingNames::Intern(kActionNames[i]);
    ui_ = &scene().GetSystem<UiSystem>();
    ui_->SetFocusNavigator(this);
    focusables_.reserve(128);
    candidates_.reserve(128);
    // The order fixes the meaning of edges_[0] to edges_[3], which PlaceHighlight positions by
    // index.
    const char* names[] = {"top", "bottom", "left", "right"};
    for (int i = 0; i < 4; ++i) {
        Image& e = CreateImage(gameObject(), names[i], {{0, 0}, {0, 0}, {0, 0}}, kHighlight);
        // The bars lie over whatever surrounds the widget; as raycast targets they could block
        // touches there and the hit test in Reachable.
        e.SetRaycastTarget(false);
        e.gameObject().SetActive(false);
        edges_[i] = &e;
    }
}

void FocusNavigator::OnDestroy() {
    // ui_ is still null if Awake has not run.
    if (ui_) ui_->SetFocusNavigator(nullptr);
}

// ---- which widgets ------------------------------------------------------------------------

FocusScope* FocusNavigator::ActiveScope() {
    FocusScope* best = nullptr;
    int bestKey[3] = {};
    for (FocusScope* s : FocusScope::All()) {
        if (&s->scene() != &scene() || !s->isActiveAndEnabled()) continue;
        const Canvas* c = RootCanvas(s->gameObject());
        if (!c || !c->isShown()) continue;
        // Compared left to right: priority, then canvas order, then nesting depth. {0, 10, 1}
        // beats {0, 5, 4} because the canvas order decides before depth is looked at. On a full
        // tie the scope created later wins, as All() is in creation order.
        const int key[3] = {s->priority, c->sortingOrder(), Depth(s->gameObject())};
        if (!best || std::lexicographical_compare(bestKey, bestKey + 3, key, key + 3) ||
            std::equal(key, key + 3, bestKey)) {
            best = s;
            std::copy(key, key + 3, bestKey);
        }
    }
    return best;
}

Rect FocusNavigator::ScreenRect(const Selectable& s) const {
    const auto* rt = s.gameObject().GetComponent<RectTransform>();
    return rt ? ui_->ScreenRectOf(*rt) : Rect{};
}

bool FocusNavigator::Reachable(Selectable& s) {
    if (&s.gameObject().scene() != &scene() || !s.isActiveAndEnabled() || !s.interactable()) return false;
    const Rect r = ScreenRect(s);
    if (r.w <= 0 || r.h <= 0) return false;
    // Only the centre is tested: a widget whose centre is covered is skipped even if its edges
    // show.
    return ui_->HandlerAt(Centre(r)) == &s;
}

void FocusNavigator::Collect(FocusScope& scope) {
    candidates_.clear();
    Selectable::ForEachLive([&](Selectable& s) {
        if (Below(s.gameObject(), scope.gameObject()) && Reachable(s)) candidates_.push_back(&s);
    });
    // Reading order: rows from the top, each row left to right. Two widgets share a row when
    // their centres are closer than half the smaller of their heights.
    std::sort(candidates_.begin(), candidates_.end(), [this](Selectable* a, Selectable* b) {
        // Screen y grows downwards, so ascending order starts at the top.
        return Centre(ScreenRect(*a)).y < Centre(ScreenRect(*b)).y;
    });
    focusables_.clear();
    std::size_t rowStart = 0;
    // Runs one step past the end so that the last row is also sorted and copied out.
    for (std::size_t i = 0; i <= candidates_.size(); ++i) {
        bool newRow = i == candidates_.size();
        if (!newRow && i > rowStart) {
            const Rect first = ScreenRect(*candidates_[rowStart]), here = ScreenRect(*candidates_[i]);
            // Measured from the row's first widget, not the previous one, so a slanted run cannot
            // chain into a single row. With heights 40 and 60 the limit is 20: centres at y 100
            // and 115 share a row, 100 and 125 do not.
            newRow = Centre(here).y - Centre(first).y > 0.5f * std::min(first.h, here.h);
        }
        if (!newRow) continue;
        std::sort(candidates_.begin() + static_cast<std::ptrdiff_t>(rowStart),
                  candidates_.begin() + static_cast<std::ptrdiff_t>(i), [this](Selectable* a, Selectable* b) {
                      return Centre(ScreenRect(*a)).x < Centre(ScreenRect(*b)).x;
                  });
        for (std::size_t j = rowStart; j < i; ++j) focusables_.push_back(candidates_[j]);
        rowStart = i;
    }
}

const std::vector<Selectable*>& FocusNavigator::Focusables() {
    if (FocusScope* scope = ActiveScope())
        Collect(*scope);
    else
        focusables_.clear();
    return focusables_;
}

void FocusNavigator::SetFocus(FocusScope& scope, Selectable* s) {
    scope.focused_ = s;
    // The serial goes with the pointer because EnsureFocus passes both to IsAlive before it uses
    // the widget.
    scope.focusedSerial_ = s ? s->serial() : 0;
}

// Keeps the current widget if it is still focusable. Otherwise it tries the scope's initial
// choice, the widget nearest the old one, the first that is not a back button, and last the first
// of all. The result is a member of focusables_, or null when that list is empty; Move relies on
// this.
void FocusNavigator::EnsureFocus(FocusScope& scope) {
    Collect(scope);
    Selectable* f = Selectable::IsAlive(scope.focused_, scope.focusedSerial_) ? scope.focused_ : nullptr;
    if (f && std::find(focusables_.begin(), focusables_.end(), f) != focusables_.end()) return;
    Selectable* pick = nullptr;
    if (scope.initial) {
        Selectable* want = scope.initial();
        if (want && std::find(focusables_.begin(), focusables_.end(), want) != focusables_.end()) pick = want;
    }
    if (!pick && f) {
        // The widget went away (a page changed, a cover came): the nearest one takes over.
        const Vec2 at = Centre(ScreenRect(*f));
        float bestD = 0;
        for (Selectable* s : focusables_) {
            const Vec2 c = Centre(ScreenRect(*s));
            const float d = (c.x - at.x) * (c.x - at.x) + (c.y - at.y) * (c.y - at.y);
            if (!pick || d < bestD) pick = s, bestD = d;
        }
    }
    // Opening on the close button would make the first press undo the opening.
    for (Selectable* s : focusables_) {
        if (pick) break;
        if (std::find(scope.back.begin(), scope.back.end(), s) == scope.back.end()) pick = s;
    }
    // Reached when back buttons are all that is left to focus.
    if (!pick && !focusables_.empty()) pick = focusables_.front();
    SetFocus(scope, pick);
}

Selectable* FocusNavigator::focused() {
    FocusScope* scope = ActiveScope();
    if (!scope) return nullptr;
    EnsureFocus(*scope);
    return scope->focused_;
}

// ---- keys ---------------------------------------------------------------------------------

void FocusNavigator::Move(FocusScope& scope, Action a) {
    EnsureFocus(scope);
    Selectable* f = scope.focused_;
    if (!f) return;
    if (auto* slider = dynamic_cast<Slider*>(f); slider && (a == kLeft || a == kRight)) {
        slider->SetValue(slider->value() + (a == kRight ? kSliderStep : -kSliderStep));
        return;
    }
    const auto n = focusables_.size();
    const auto at =
        static_cast<std::size_t>(std::find(focusables_.begin(), focusables_.end(), f) - focusables_.begin());
    if (a == kLeft || a == kRight) {
        // Wraps at both ends. Left adds n - 1 rather than subtracting 1, since the index is
        // unsigned: from 0 of 5 widgets it gives (0 + 4) % 5 = 4.
        SetFocus(scope, focusables_[(at + (a == kRight ? 1 : n - 1)) % n]);
        return;
    }
    // Up and down: the nearest row in that direction, then the widget closest across.
    const Rect from = ScreenRect(*f);
    const Vec2 c = Centre(from);
    const float dir = a == kDown ? 1.f : -1.f;
    // Negative means no row was found in that direction; the focus then stays, as up and down do
    // not wrap.
    float rowGap = -1;
    for (Selectable* s : focusables_) {
        const float gap = (Centre(ScreenRect(*s)).y - c.y) * dir;
        // The centre must be more than a quarter of the focused widget's height away, so slight
        // misalignment within a row is not taken for another row. At height 80 the gap must exceed
        // 20.
        if (gap > 0.5f * from.h * 0.5f && (rowGap < 0 || gap < rowGap)) rowGap = gap;
    }
    if (rowGap < 0) return;
    Selectable* pick = nullptr;
    float bestDx = 0;
    for (Selectable* s : focusables_) {
        const Rect r = ScreenRect(*s);
        const float gap = (Centre(r).y - c.y) * dir;
        // Widens the nearest row by half the candidate's height: with a nearest gap of 100 and a
        // height of 80, a gap of 130 is accepted and 150 is not.
        if (gap <= 0 || gap > rowGap + 0.5f * r.h) continue;
        const float dx = std::fabs(Centre(r).x - c.x);
        if (!pick || dx < bestDx) pick = s, bestDx = dx;
    }
    if (pick) SetFocus(scope, pick);
}

void FocusNavigator::PressDown(Action a, Selectable* s) {
    // Ends an earlier press of the same action first, so a repeated down does not leave a widget
    // held. A null widget stops here, with nothing held.
    PressUp(a);
    if (!s) return;
    held_[a] = {s, s->serial()};
    InputEvent e;
    e.type = InputEvent::Type::WidgetDown;
    e.widget = s;
    ui_->Dispatch(e);
}

void FocusNavigator::PressUp(Action a) {
    Held h = held_[a];
    // Cleared before Dispatch, so a handler that leads back here for the same action finds no
    // press to end twice.
    held_[a] = {};
    if (!Selectable::IsAlive(h.widget, h.serial)) return;
    InputEvent e;
    e.type = InputEvent::Type::WidgetUp;
    e.widget = h.widget;
    ui_->Dispatch(e);
}

Selectable* FocusNavigator::TabTarget(FocusScope& scope, int step) {
    if (!scope.tabs.empty()) {
        const int n = static_cast<int>(scope.tabs.size());
        const int chosen = scope.chosenTab ? scope.chosenTab() : -1;
        // With no chosen tab, forward starts at the first and backward at the last. The second % n
        // is needed because C++ keeps the sign of a negative remainder: with 4 tabs, 0 - 1 gives
        // (-1 + 4) % 4 = 3.
        const int next = chosen < 0 ? (step > 0 ? 0 : n - 1) : ((chosen + step) % n + n) % n;
        return scope.tabs[static_cast<std::size_t>(next)];
    }
    // May be null, which PressDown takes as nothing to press.
    return step > 0 ? scope.nextPage : scope.previousPage;
}

void FocusNavigator::OnBinding(int bindingId, bool down) {
    int a = 0;
    while (a < kActions && ids_[a] != bindingId) ++a;
    if (a == kActions) return;
    const auto action = static_cast<Action>(a);
    if (action == kShift) {
        shiftHeld_ = down;
        return;
    }
    // Handled before the scope lookup, so a widget still gets its release when its scope closed
    // while the key was down.
    if (!down) {
        PressUp(action);
        return;
    }
    FocusScope* scope = ActiveScope();
    if (!scope) return;
    switch (action) {
        case kUp:
        case kDown:
        case kLeft:
        case kRight:
            Move(*scope, action);
            break;
        case kPress:
            // The layout may have changed since the highlight was last placed, so the focus is
            // checked again before the press.
            EnsureFocus(*scope);
            PressDown(action, scope->focused_);
            break;
        case kBack:
            for (Selectable* b : scope->back)
                if (b && Reachable(*b)) {
                    PressDown(action, b);
                    break;
                }
            break;
        case kNextTab:
        case kPreviousTab: {
            // Shift flips the direction of both actions: NextTab gives 1, or -1 with shift;
            // PreviousTab gives -1, or 1 with shift.
            const int step = (action == kNextTab) != shiftHeld_ ? 1 : -1;
            PressDown(action, TabTarget(*scope, step));
            break;
        }
        default:
            break;
    }
}

// ---- highlight ----------------------------------------------------------------------------

void FocusNavigator::LateUpdate() { PlaceHighlight(); }

void FocusNavigator::FollowChosenTab(FocusScope& scope) {
    const int chosen = scope.chosenTab ? scope.chosenTab() : -1;
    const int before = scope.chosenTab_;
    // Stored before the early returns, so one change of tab is acted on at most once.
    scope.chosenTab_ = chosen;
    if (chosen == before || before < 0 || chosen < 0 || chosen >= static_cast<int>(scope.tabs.size())) return;
    // A tab chosen by a touch or a click takes the highlight from the tab it left; a highlight
    // out among the cards stays where the keys put it.
    if (std::find(scope.tabs.begin(), scope.tabs.end(), scope.focused_) == scope.tabs.end()) return;
    SetFocus(scope, scope.tabs[static_cast<std::size_t>(chosen)]);
}

void FocusNavigator::PlaceHighlight() {
    FocusScope* active = ActiveScope();
    // A scope that closed forgets its widget; one only covered by a panel keeps it.
    for (FocusScope* s : FocusScope::All())
        if (s != active && &s->scene() == &scene() && !s->gameObject().activeInHierarchy())
            s->wasActive_ = false;
    Selectable* f = nullptr;
    if (active) {
        // A scope that opens afresh drops its old widget, which lets EnsureFocus start from the
        // scope's initial choice.
        if (!active->wasActive_) SetFocus(*active, nullptr);
        active->wasActive_ = true;
        EnsureFocus(*active);
        FollowChosenTab(*active);
        f = active->focused_;
    }
    for (Image* e : edges_)
        if (e->gameObject().activeSelf() != (f != nullptr)) e->gameObject().SetActive(f != nullptr);
    if (!f) return;
    const Rect r = ScreenRect(*f);
    // Screen y runs down and canvas y up, so the rectangle's lower-left screen corner is converted
    // here and the upper-right one next. Taking min and fabs below keeps the result valid
    // whichever corner ends up smaller.
    const Vec2 a = ui_->ScreenToCanvas(gameObject(), {r.x, r.y + r.h});
    const Vec2 b = ui_->ScreenToCanvas(gameObject(), {r.x + r.w, r.y});
    const float x0 = std::min(a.x, b.x) - kEdge, y0 = std::min(a.y, b.y) - kEdge;
    const float w = std::fabs(b.x - a.x) + 2 * kEdge, h = std::fabs(b.y - a.y) + 2 * kEdge;
    // For a widget of 200 x 80 at canvas (100, 50) the frame is 212 x 92 at (94, 44), and the top
    // bar starts at y 44 + 92 - 6 = 130, exactly the widget's upper edge.
    edges_[0]->rectTransform()->Place({0, 0}, {x0, y0 + h - kEdge}, {w, kEdge});
    edges_[1]->rectTransform()->Place({0, 0}, {x0, y0}, {w, kEdge});
    edges_[2]->rectTransform()->Place({0, 0}, {x0, y0}, {kEdge, h});
    edges_[3]->rectTransform()->Place({0, 0}, {x0 + w - kEdge, y0}, {kEdge, h});
}

}  // namespace eng
