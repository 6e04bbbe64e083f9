/*
 * Turns a scene's canvases into a flat list of graphics in draw order and uses that one list for
 * both drawing and hit tests. Layout sorts the root canvases and Visit walks each tree, appending
 * to entries_; drawing reads the list forwards, raycasts read it backwards. ProcessInput takes the
 * queue and Dispatch turns each event into Press, Drag or Release on a pointer slot, which
 * remembers the widget it holds. Widget callbacks can change the scene, so input marks the layout
 * dirty and the next query or draw builds it again.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputRecorder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace eng {

namespace {
// Pointer kinds beyond the public ones: presses by binding name and by scripted widget.
constexpr std::uint8_t kBindingPointer = 2;
constexpr std::uint8_t kScriptPointer = 3;

// The right and bottom edges are outside: with x 0 and w 100, 0 is in and 100 is out. Neighbours
// that share an edge never both claim a point, and an empty rectangle contains none.
bool Inside(const Rect& r, Vec2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }
}  // namespace

UiSystem::UiSystem(Scene& scene) : scene_(scene) {
    entries_.reserve(256);
    // Every enemy carries its own health canvas: a big wave shows many at once.
    canvases_.reserve(256);
    events_.reserve(InputQueue::kCapacity);
    // A binding's slot is made the first time it is pressed, which may be mid-battle.
    bindings_.reserve(std::max<std::size_t>(64, static_cast<std::size_t>(BindingNames::count())));
}

UiSystem::~UiSystem() = default;

void UiSystem::SetOutputSize(int w, int h) {
    // An output without area is ignored and the last usable size kept, so canvases are not fitted
    // into nothing.
    if (w <= 0 || h <= 0) return;
    if (w != outputW_ || h != outputH_) layoutDirty_ = true;
    outputW_ = w;
    outputH_ = h;
}

void UiSystem::SetWorldToScreen(const UiAffine& m) {
    // Every world canvas hands the camera over when drawn; only a moved camera needs a new layout.
    if (m.scale == worldToScreen_.scale && m.offset == worldToScreen_.offset) return;
    worldToScreen_ = m;
    layoutDirty_ = true;
}

// ---- layout -------------------------------------------------------------------------------

UiAffine UiSystem::CanvasAffine(const Canvas& c) const {
    return c.CanvasToScreen(outputW_, outputH_, worldToScreen_);
}

const Canvas* UiSystem::RootCanvasOf(const GameObject& o) const {
    const Canvas* root = nullptr;
    // The walk goes on to the top and keeps overwriting `root`, so with nested canvases the
    // outermost one wins.
    for (const GameObject* p = &o; p; p = p->parent())
        if (const Canvas* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

void UiSystem::EnsureLayout() {
    if (layoutDirty_) Layout();
}

void UiSystem::Layout() {
    layoutDirty_ = false;
    entries_.clear();
    canvases_.clear();
    for (const Canvas* c : Canvas::All()) {
        // Nested canvases are left out here because Visit reaches them through their root; listing
        // them too would lay out their graphics twice.
        if (&c->gameObject().scene() != &scene_ || !c->isShown() || !c->isRootCanvas()) continue;
        canvases_.push_back(c);
    }
    // Insertion sort keeps creation order among equals and needs no buffer.
    auto key = [](const Canvas* c) {
        // The pair compares the render mode first, so a world canvas with order 5 still comes
        // before a screen canvas with order 0.
        return std::pair{c->renderMode() == Canvas::RenderMode::WorldSpace ? 0 : 1, c->sortingOrder()};
    };
    for (std::size_t i = 1; i < canvases_.size(); ++i)
        for (std::size_t j = i; j > 0 && key(canvases_[j]) < key(canvases_[j - 1]); --j)
            std::swap(canvases_[j], canvases_[j - 1]);

    for (const Canvas* c : canvases_) {
        // Each tree starts opaque, blocking raycasts, interactable and without a clip; groups and
        // masks found on the way down only narrow this.
        VisitState st{
            CanvasAffine(*c), 1.f, true, true, false, {}, c->renderMode() == Canvas::RenderMode::WorldSpace};
        Visit(c->gameObject(), *c, c->rootRect(), {}, st);
    }
}

std::uint8_t UiSystem::KindOf(const Component& c) {
    // Every layout visits every component of every shown canvas; a cast that fails walks the
    // type's bases comparing names, so each type is asked once.
    const std::type_info* type = &typeid(c);
    // Wrapping with a mask works only while the table's size is a power of two: 128 slots give the
    // mask 127.
    const std::size_t mask = kinds_.size() - 1;
    std::size_t i = (reinterpret_cast<std::uintptr_t>(type) >> 4) & mask;
    for (std::size_t probes = 0; probes < kinds_.size() && kinds_[i].type; ++probes, i = (i + 1) & mask)
        if (kinds_[i].type == type) return kinds_[i].kind;
    std::uint8_t kind = 0;
    // The answer is a set of bits, not a single kind, as these tests do not exclude one another.
    if (dynamic_cast<const RectTransform*>(&c)) kind |= kRect;
    if (dynamic_cast<const CanvasGroup*>(&c)) kind |= kGroup;
    if (dynamic_cast<const Canvas*>(&c)) kind |= kCanvas;
    if (dynamic_cast<const Graphic*>(&c)) kind |= kGraphic;
    if (dynamic_cast<const RectMask2D*>(&c)) kind |= kMask;
    // After probing a full table `i` is back at its occupied starting slot, so nothing is
    // overwritten and the answer is simply not kept.
    if (!kinds_[i].type) kinds_[i] = {type, kind};
    return kind;
}

void UiSystem::Visit(const GameObject& o, const Canvas& root, const Rect& parentRect,
                     const UiAffine& parentToCanvas, VisitState st) {
    // `st` is a copy: what this object changes reaches its children but not its siblings. The
    // first pass collects groups before any graphic is added, so a CanvasGroup also affects
    // graphics that stand before it in the component list.
    const RectTransform* rt = nullptr;
    const bool isRoot = &o == &root.gameObject();
    for (const auto& comp : o.components()) {
        Component* cp = comp.get();
        const std::uint8_t kind = KindOf(*cp);
        if (kind & kRect) {
            if (!rt) rt = static_cast<RectTransform*>(cp);
        } else if (kind & kGroup) {
            auto* g = static_cast<CanvasGroup*>(cp);
            if (g->enabled()) {
                // Nested groups multiply: 0.5 inside 0.5 gives 0.25. The two flags can only be
                // turned off on the way down, never on again.
                st.alpha *= g->alpha();
                st.blocks = st.blocks && g->blocksRaycasts();
                st.interactable = st.interactable && g->interactable();
            }
        } else if (kind & kCanvas) {
            // A disabled nested canvas hides this object and everything below it. The root needs
            // no test, since Layout has already asked isShown.
            if (!isRoot && !static_cast<Canvas*>(cp)->enabled()) return;
        }
    }
    Rect rect = parentRect;
    UiAffine toCanvas = parentToCanvas;
    // The root's rectangle was given by its canvas, so its own RectTransform is not laid out
    // against a parent.
    if (rt && !isRoot) {
        const RectTransform::Frame f = rt->Layout(parentRect, parentToCanvas);
        rect = f.rect;
        toCanvas = f.toCanvas;
    }
    const UiAffine toScreen = st.canvasToScreen.Then(toCanvas);
    const Rect screen = toScreen.ApplyRect(rect);
    // The y scale is negative where y up becomes y down, so the sign is dropped: -2 gives 2 pixels
    // per unit.
    const float ppu = std::fabs(toScreen.scale.y);

    for (const auto& comp : o.components()) {
        Component* cp = comp.get();
        const std::uint8_t kind = KindOf(*cp);
        if (kind & kGraphic) {
            auto* g = static_cast<Graphic*>(cp);
            if (!g->enabled()) continue;
            // Parents are appended before their children, so a child is drawn over its parent and
            // is hit first.
            entries_.push_back(
                {g, &root, screen, st.clip, ppu, st.alpha, st.hasClip, st.blocks, st.interactable, st.world});
        } else if ((kind & kMask) && cp->enabled()) {
            // Nested masks intersect: {0, 0, 100, 100} with {50, 50, 100, 100} leaves {50, 50, 50,
            // 50}. The clip holds for components after the mask and for all children; a graphic
            // listed before the mask on the same object keeps the outer clip.
            st.clip = st.hasClip ? IntersectRects(st.clip, screen) : screen;
            st.hasClip = true;
        }
    }
    for (const GameObject* child : o.children())
        if (child->activeSelf()) Visit(*child, root, rect, toCanvas, st);
}

// ---- queries ------------------------------------------------------------------------------

int UiSystem::RaycastIndex(Vec2 p) {
    EnsureLayout();
    // Going from the last entry to the first finds the topmost hit. Alpha is not looked at, so a
    // fully faded graphic still takes touches unless its group stops blocking them.
    for (std::size_t i = entries_.size(); i-- > 0;) {
        const Entry& e = entries_[i];
        if (!e.blocks || !e.graphic->raycastTarget()) continue;
        if (!Inside(e.screen, p) || (e.hasClip && !Inside(e.clip, p))) continue;
        return static_cast<int>(i);
    }
    return -1;
}

Graphic* UiSystem::RaycastAt(Vec2 p) {
    const int i = RaycastIndex(p);
    return i < 0 ? nullptr : entries_[static_cast<std::size_t>(i)].graphic;
}

Selectable* UiSystem::HandlerAt(Vec2 p) {
    const int i = RaycastIndex(p);
    if (i < 0) return nullptr;
    const Entry& e = entries_[static_cast<std::size_t>(i)];
    Selectable* s = e.graphic->gameObject().GetComponentInParent<Selectable>();
    // A widget that cannot be used gives nullptr at once; the search does not go on to what lies
    // beneath it, so a disabled button still shields the one behind.
    if (!s || !s->isActiveAndEnabled() || !s->interactable() || !e.interactable) return nullptr;
    return s;
}

Selectable* UiSystem::FindBound(int bindingId) {
    if (bindingId < 0) return nullptr;
    EnsureLayout();
    Selectable* best = nullptr;
    int bestIndex = -1;
    Selectable::ForEachLive([&](Selectable& s) {
        if (s.bindingId() != bindingId || &s.gameObject().scene() != &scene_ || !s.isActiveAndEnabled())
            return;
        // Among several, the one whose graphic is drawn last; one that is not drawn at all
        // (its canvas hidden) does not count.
        int idx = -1;
        // The first match from the end is this widget's topmost graphic. Whether it is covered or
        // interactable is not asked here; Press settles that through HandlerAt.
        for (std::size_t i = entries_.size(); i-- > 0;) {
            if (entries_[i].graphic->gameObject().GetComponentInParent<Selectable>() == &s) {
                idx = static_cast<int>(i);
                break;
            }
        }
        if (idx >= 0 && idx > bestIndex) best = &s, bestIndex = idx;
    });
    return best;
}

Rect UiSystem::ScreenRectOf(const RectTransform& rt) const {
    const Canvas* c = RootCanvasOf(rt.gameObject());
    // An object under no canvas gets the identity mapping, so its rectangle comes back in its own
    // units.
    const UiAffine m = c ? CanvasAffine(*c) : UiAffine{};
    return m.ApplyRect(rt.canvasRect());
}

Vec2 UiSystem::ScreenCenterOf(const RectTransform& rt) const {
    const Rect r = ScreenRectOf(rt);
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

Vec2 UiSystem::ScreenToCanvas(const GameObject& onObject, Vec2 p) const {
    const Canvas* c = RootCanvasOf(onObject);
    return c ? CanvasAffine(*c).Inverse(p) : p;
}

int UiSystem::heldPointers() const {
    int n = 0;
    for (const PointerSlot& s : pointers_)
        if (s.used && Selectable::IsAlive(s.pressed, s.pressedSerial)) ++n;
    return n;
}

// ---- input --------------------------------------------------------------------------------

void UiSystem::ProcessInput() {
    // The flag is set before anything is dispatched, so a callback that calls back in returns at
    // once and events_ is not refilled while it is being walked.
    if (processedThisFrame_) return;
    processedThisFrame_ = true;
    InputQueue::Get().TakeAll(events_);
    detail::OnInputTaken(events_, outputW_, outputH_);
    layoutDirty_ = true;  // the scene may have changed since the last draw
    for (const InputEvent& e : events_) Dispatch(e);
    events_.clear();
}

void UiSystem::EndFrame() {
    // The flag must be cleared after this call. Cleared before it, the queue would be taken a
    // second time in a frame whose canvases had already done so.
    ProcessInput();
    processedThisFrame_ = false;
    layoutDirty_ = true;
}

UiSystem::PointerSlot* UiSystem::FindSlot(std::uint8_t kind, std::int64_t id) {
    // Kind and id together name a pointer, so finger 3 and binding 3 hold separate slots.
    for (PointerSlot& s : pointers_)
        if (s.used && s.kind == kind && s.id == id) return &s;
    return nullptr;
}

void UiSystem::Press(std::uint8_t kind, std::int64_t id, Vec2 pos, const Selectable* required) {
    // A second down without an up means the up went missing: let go of the first press.
    if (PointerSlot* stale = FindSlot(kind, id)) Release(kind, id, stale->position, false);
    PointerSlot* slot = nullptr;
    for (PointerSlot& s : pointers_)
        if (!s.used) {
            slot = &s;
            break;
        }
    // With all 24 slots taken the press is dropped, and its later moves and release find no slot
    // and do nothing.
    if (!slot) return;
    Selectable* target = HandlerAt(pos);
    // Binding and script presses name their widget. If something else is on top at that point, or
    // the widget is not interactable, the slot is taken but nothing is pressed.
    if (required && target != required) target = nullptr;
    *slot = {true, kind, id, pos, target, target ? target->serial() : 0};
    // The slot is already filled here, so a callback that calls ReleaseAll finds this press and
    // lets go of it.
    if (target) {
        target->PointerDown(ScreenToCanvas(target->gameObject(), pos));
        layoutDirty_ = true;
    }
}

void UiSystem::Release(std::uint8_t kind, std::int64_t id, Vec2 pos, bool allowClick) {
    PointerSlot* slot = FindSlot(kind, id);
    if (!slot) return;
    // The widget is copied out and the slot emptied before PointerUp runs, so a callback that
    // releases everything cannot release this press twice.
    Selectable* pressed = slot->pressed;
    const std::uint64_t serial = slot->pressedSerial;
    *slot = {};
    // The widget may have been destroyed while held, so pointer and serial are checked before it
    // is touched.
    if (!Selectable::IsAlive(pressed, serial)) return;
    // HandlerAt applies the same rules as a press: a widget that was covered or disabled while
    // held is released without a click.
    const bool over = allowClick && HandlerAt(pos) == pressed;
    pressed->PointerUp(over);
    layoutDirty_ = true;
}

void UiSystem::Drag(std::uint8_t kind, std::int64_t id, Vec2 pos) {
    PointerSlot* slot = FindSlot(kind, id);
    if (!slot) return;
    // The position is kept even when no live widget is held, because ReleaseAll and the stale
    // press in Press release at the last known point.
    slot->position = pos;
    if (!Selectable::IsAlive(slot->pressed, slot->pressedSerial)) return;
    // Keys and scripted widget presses sit at a widget's centre and never slide.
    if (slot->pressed->handsOverOnSlide() && kind != kBindingPointer && kind != kScriptPointer) {
        Selectable* under = HandlerAt(pos);
        // Both widgets must hand over on slide. The slot moves to the new one before the old one
        // is released, so callbacks already see the new holder.
        if (under && under != slot->pressed && under->handsOverOnSlide()) {
            Selectable* left = slot->pressed;
            slot->pressed = under;
            slot->pressedSerial = under->serial();
            left->PointerUp(false);
            // The first one's release may have changed the UI; press only what is still there.
            if (Selectable::IsAlive(under, slot->pressedSerial))
                under->PointerDown(ScreenToCanvas(under->gameObject(), pos));
            layoutDirty_ = true;
            return;
        }
    }
    // The held widget goes on getting drags when the pointer has left its rectangle, in units of
    // its own canvas.
    slot->pressed->OnDrag(ScreenToCanvas(slot->pressed->gameObject(), pos));
    layoutDirty_ = true;
}

void UiSystem::ReleaseAll() {
    for (PointerSlot& s : pointers_)
        if (s.used) Release(s.kind, s.id, s.position, false);
    // With the counts at zero, the late up of a key still held is ignored and its next down counts
    // as a first press.
    for (BindingSlot& b : bindings_) b.count = 0;
}

void UiSystem::Dispatch(const InputEvent& e) {
    using T = InputEvent::Type;
    const auto kind = static_cast<std::uint8_t>(e.kind);
    switch (e.type) {
        case T::PointerDown:
            Press(kind, e.pointerId, e.position, nullptr);
            break;
        case T::PointerMove:
            Drag(kind, e.pointerId, e.position);
            break;
        case T::PointerUp:
            // The final position is delivered as a drag first, so the widget sees it, or a slide
            // completes, before the click is decided.
            Drag(kind, e.pointerId, e.position);
            Release(kind, e.pointerId, e.position, true);
            break;
        case T::PointerCancel:
            if (e.pointerId == kAllPointers) {
                ReleaseAll();
                break;
            }
            Release(kind, e.pointerId, e.position, false);
            break;
        case T::BindingDown:
        case T::BindingUp: {
            if (e.binding < 0) break;
            if (static_cast<std::size_t>(e.binding) >= bindings_.size())
                bindings_.resize(static_cast<std::size_t>(e.binding) + 1);
            BindingSlot& b = bindings_[static_cast<std::size_t>(e.binding)];
            if (e.type == T::BindingDown) {
                // Downs are counted: if two keys share a binding, the count runs 1, 2, 1, 0, and
                // the widget is pressed at the first 1 and released at 0.
                if (++b.count != 1) break;
                if (navigator_) navigator_->OnBinding(e.binding, true);
                Selectable* target = FindBound(e.binding);
                if (!target) break;
                const RectTransform* rt = target->gameObject().GetComponent<RectTransform>();
                if (rt) Press(kBindingPointer, e.binding, ScreenCenterOf(*rt), target);
            } else {
                if (b.count == 0 || --b.count != 0) break;
                if (navigator_) navigator_->OnBinding(e.binding, false);
                PointerSlot* slot = FindSlot(kBindingPointer, e.binding);
                if (!slot) break;
                Vec2 pos = slot->position;
                // The release aims at the widget's present centre. If it moved while held, the old
                // point could miss it and lose the click.
                if (Selectable::IsAlive(slot->pressed, slot->pressedSerial))
                    if (const auto* rt = slot->pressed->gameObject().GetComponent<RectTransform>())
                        pos = ScreenCenterOf(*rt);
                Release(kBindingPointer, e.binding, pos, true);
            }
            break;
        }
        case T::WidgetDown:
        case T::WidgetUp: {
            // Events naming destroyed widgets were dropped from the queue, so `widget` is live.
            auto* w = const_cast<Selectable*>(e.widget);
            if (!w || &w->gameObject().scene() != &scene_) break;
            const RectTransform* rt = w->gameObject().GetComponent<RectTransform>();
            if (!rt) break;
            // The serial serves as the pointer id, so the up finds the slot its down took, and
            // several widgets can be held by scripts at once.
            const auto id = static_cast<std::int64_t>(w->serial());
            if (e.type == T::WidgetDown)
                Press(kScriptPointer, id, ScreenCenterOf(*rt), w);
            else
                Release(kScriptPointer, id, ScreenCenterOf(*rt), true);
            break;
        }
    }
}

// ---- drawing ------------------------------------------------------------------------------

void UiSystem::Draw(RenderDevice& device, Layer layer) {
    // The size is set before the layout because screen canvases are fitted to it.
    SetOutputSize(device.outputWidth(), device.outputHeight());
    Layout();
    DrawEntries(device, layer, nullptr);
}

void UiSystem::DrawCanvas(const Canvas& canvas, RenderDevice& device) {
    SetOutputSize(device.outputWidth(), device.outputHeight());
    // Unlike Draw this lays out only when dirty, so canvases drawn one after another share one
    // layout.
    EnsureLayout();
    DrawEntries(device, Layer::All, &canvas);
}

void UiSystem::DrawEntries(RenderDevice& device, Layer layer, const Canvas* only) {
    bool clipped = false;
    Rect clip{};
    for (const Entry& e : entries_) {
        if (only && e.canvas != only) continue;
        if ((layer == Layer::World && !e.world) || (layer == Layer::Screen && e.world)) continue;
        // The device is told only when the clip changes: entries with no clip, A, A and no clip
        // make two SetClip calls.
        if (e.hasClip != clipped || (e.hasClip && !(e.clip.x == clip.x && e.clip.y == clip.y &&
                                                    e.clip.w == clip.w && e.clip.h == clip.h))) {
            clipped = e.hasClip;
            clip = e.clip;
            device.SetClip(clipped ? &clip : nullptr);
        }
        UiDrawContext ctx{device, e.screen, e.pixelsPerUnit, {1, 1, 1, e.alpha}};
        e.graphic->Draw(ctx);
    }
    // Leaves the device without a clip, so the last mask does not cut what is drawn next.
    if (clipped) device.SetClip(nullptr);
}

}  // namespace eng
