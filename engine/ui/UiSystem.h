#pragma once
#include <array>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

class Canvas;
class FocusNavigator;
class Graphic;
class RectTransform;
class RenderDevice;
class Selectable;

// The UI of one scene: lays out its canvases, draws them and delivers input to widgets.
//
// Input arrives as InputEvents (output pixels). Each pointer (the mouse, each finger, each
// key binding, each scripted press) is tracked on its own. A pointer that goes down presses
// the widget under it: the topmost raycast graphic at that point decides, so an image laid
// over a button takes the touch and the button stays untouched. Its release always goes
// back to the widget it pressed; it clicks only if it comes up over that same widget. The one
// exception is a slide between two widgets that hand over on slide (Selectable): the pointer
// then lets go of the first and holds the second.
// A binding press is a touch at the centre of the live widget that carries that binding.
//
// The queue is taken once per frame by the first canvas's Update (before any game Update),
// on the main thread. Layout, raycasts, input and drawing allocate nothing in steady state.
class UiSystem : public SceneSystem {
public:
    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    Scene& scene() const { return scene_; }

    // The output that screen canvases fit into (set by Draw from the device; 1920 x 1080 until then).
    void SetOutputSize(int w, int h);
    int outputWidth() const { return outputW_; }
    int outputHeight() const { return outputH_; }
    // The camera's mapping of world units to output pixels, for world canvases.
    void SetWorldToScreen(const UiAffine& m);

    // Takes the frame's queued input and delivers it; later calls in the same frame do nothing.
    void ProcessInput();
    // Delivers one event at once.
    void Dispatch(const InputEvent& e);
    // Lets go of every pointer and binding without clicks (window lost focus).
    void ReleaseAll();
    // Delivers the queue if no canvas did this frame (all hidden), so input made while the
    // UI was hidden is not replayed when it comes back.
    void EndFrame() override;

    enum class Layer { World, Screen, All };
    // Draws the canvases of `layer` in order (world canvases first, then by sortingOrder).
    void Draw(RenderDevice& device, Layer layer = Layer::All);

    // Draws one canvas tree (the canvas's Drawable hook); lays out first if needed.
    void DrawCanvas(const Canvas& canvas, RenderDevice& device);

    // Topmost raycast graphic at an output-pixel point, or nullptr.
    Graphic* RaycastAt(Vec2 screenPos);
    // The widget a touch at that point would press: nullptr if nothing is there, if the top
    // graphic belongs to no widget (a cover), or if that widget is not interactable.
    Selectable* HandlerAt(Vec2 screenPos);
    // The live, shown widget that carries binding `id` (the one drawn last if several), or nullptr.
    Selectable* FindBound(int bindingId);
    // Where a UI object is on the output.
    Rect ScreenRectOf(const RectTransform& rt) const;
    Vec2 ScreenCenterOf(const RectTransform& rt) const;
    // Output pixels to canvas units of the canvas that `onObject` belongs to.
    Vec2 ScreenToCanvas(const GameObject& onObject, Vec2 screenPos) const;
    // Number of graphics laid out for drawing (after the last layout).
    std::size_t graphicCount() const { return entries_.size(); }
    // Pointers (fingers, mouse, bindings, scripts) holding a live widget right now.
    int heldPointers() const;
    // Sees every binding go down and come up, before the widgets bound to it.
    void SetFocusNavigator(FocusNavigator* n) { navigator_ = n; }

private:
    struct Entry {
        Graphic* graphic;
        const Canvas* canvas;
        Rect screen;
        Rect clip;
        float pixelsPerUnit;
        float alpha;
        bool hasClip;
        bool blocks;
        bool interactable;
        bool world;
    };
    struct PointerSlot {
        bool used = false;
        std::uint8_t kind = 0;
        std::int64_t id = 0;
        Vec2 position;
        Selectable* pressed = nullptr;
        std::uint64_t pressedSerial = 0;
    };
    struct BindingSlot {
        int count = 0;
    };
    struct VisitState {
        UiAffine canvasToScreen;
        float alpha;
        bool blocks;
        bool interactable;
        bool hasClip;
        Rect clip;
        bool world;
    };

    void Layout();
    void EnsureLayout();
    // Which of the kinds the layout tells apart a component is, worked out once per type.
    enum KindFlag : std::uint8_t { kRect = 1, kGroup = 2, kCanvas = 4, kGraphic = 8, kMask = 16 };
    std::uint8_t KindOf(const Component& c);
    void DrawEntries(RenderDevice& device, Layer layer, const Canvas* only);
    void Visit(const GameObject& o, const Canvas& root, const Rect& parentRect,
               const UiAffine& parentToCanvas, VisitState st);
    int RaycastIndex(Vec2 screenPos);
    UiAffine CanvasAffine(const Canvas& c) const;
    const Canvas* RootCanvasOf(const GameObject& o) const;
    PointerSlot* FindSlot(std::uint8_t kind, std::int64_t id);
    void Press(std::uint8_t kind, std::int64_t id, Vec2 pos, const Selectable* required);
    void Release(std::uint8_t kind, std::int64_t id, Vec2 pos, bool allowClick);
    void Drag(std::uint8_t kind, std::int64_t id, Vec2 pos);

    Scene& scene_;
    int outputW_ = 1920, outputH_ = 1080;
    UiAffine worldToScreen_{{100, -100}, {960, 540}};
    bool processedThisFrame_ = false;
    bool layoutDirty_ = true;
    std::vector<Entry> entries_;
    std::vector<const Canvas*> canvases_;
    std::vector<InputEvent> events_;
    std::array<PointerSlot, 24> pointers_{};
    std::vector<BindingSlot> bindings_;
    FocusNavigator* navigator_ = nullptr;
    // KindOf's answers by type, open addressing (a full table just answers without keeping).
    struct KnownKind {
        const std::type_info* type = nullptr;
        std::uint8_t kind = 0;
    };
    std::array<KnownKind, 128> kinds_{};
};

}  // namespace eng
