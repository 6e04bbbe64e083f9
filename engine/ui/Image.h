#pragma once
#include <array>

#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"

namespace eng {

// A sprite (or a flat colour when it has none) stretched over its rectangle, tinted by its
// colour. A Filled image shows only fillAmount of itself: a bar that grows from one side or
// a cover that drains around its centre (cooldowns). Images take touches by default.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    Image() : Graphic(true) {}

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    // FillOrigin for bars, RadialOrigin for radial fills, as an int.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = static_cast<int>(o); }
    void SetFillOrigin(RadialOrigin o) { fillOrigin_ = static_cast<int>(o); }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw) { fillClockwise_ = cw; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1 (NaN reads as 0).
    void SetFillAmount(float a);
    // Shortcut for a filled image.
    void SetFilled(FillMethod method, int origin, bool clockwise = true, float amount = 1);

    // Keeps the sprite's shape, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }
    // Sizes the rectangle to the sprite's size in canvas units (reference pixels).
    void SetNativeSize();

    // What is visible, in unit coordinates of the rectangle.
    FillShape VisibleShape() const;

    void Draw(const UiDrawContext& ctx) override;

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float fillAmount_ = 1;
    bool preserveAspect_ = false;
    std::array<Vertex2D, 12> vertices_{};
    std::array<int, 30> indices_{};
};

}  // namespace eng
