#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace eng {

class Canvas;

// Places a UI object inside its parent's rectangle, in canvas units (1920 x 1080 for a
// screen canvas; y up). Anchors are fractions of the parent rectangle; when both anchors of
// an axis are equal the object has a fixed size (sizeDelta) at a point of the parent, when
// they differ it stretches and sizeDelta is added to the anchored span. anchoredPosition is
// the pivot's offset from the anchor point. The object's Transform localScale scales the
// object and its children about the pivot; its Transform position is not used.
class RectTransform : public Component {
public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 a) { anchorMin_ = a; }
    void SetAnchorMax(Vec2 a) { anchorMax_ = a; }
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min, anchorMax_ = max; }
    void SetPivot(Vec2 p) { pivot_ = p; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition_ = p; }
    void SetSizeDelta(Vec2 s) { sizeDelta_ = s; }

    // Fills the parent: anchors 0..1, no size delta, no offset.
    void Stretch();
    // Anchored at one point of the parent (also the pivot) with a fixed size.
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    // The rectangle inside a parent rectangle (same space); no scale applied.
    Rect LocalRect(const Rect& parent) const;
    // The size of the object's rectangle once its parents are laid out, in canvas units
    // before scale (what a stretched tab's width reads).
    Vec2 size() const;
    // The rectangle in canvas units, scales of the object and its parents applied.
    Rect canvasRect() const;
    // The canvas this object belongs to (nearest Canvas on it or above), or nullptr.
    Canvas* canvas() const;

    // Layout of one object: its rectangle in the parent's space and the mapping of that space
    // to canvas units; gives the mapping for its children.
    struct Frame {
        Rect rect;          // in the parent's space
        UiAffine toCanvas;  // children's space (same as `rect`'s) to canvas units
    };
    Frame Layout(const Rect& parentRect, const UiAffine& parentToCanvas) const;

private:
    Frame ComputeFrame() const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
};

}  // namespace eng
