#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class RenderDevice;
class RectTransform;

// What a graphic needs to draw itself this frame.
struct UiDrawContext {
    RenderDevice& device;
    Rect screenRect;      // the object's rectangle in output pixels (top-left corner, y down)
    float pixelsPerUnit;  // output pixels per canvas unit (after every scale)
    Color tint;           // state tint and group alpha to multiply with the graphic's colour
};

// Base of everything the UI draws. A graphic with raycastTarget takes touches over its
// rectangle; the topmost one (drawn last) wins and passes the touch to the nearest
// Selectable (Button, Slider) on it or above it, or swallows it if there is none.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }

    RectTransform* rectTransform() const;

    // Draws into ctx.screenRect. Called by the UI system in drawing order.
    virtual void Draw(const UiDrawContext& ctx) = 0;

    // Tint a Selectable applies for its press and disabled looks; multiplies color().
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c) { stateTint_ = c; }

protected:
    explicit Graphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
    static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
    bool raycastTarget_;
};

}  // namespace eng
