#pragma once
#include "engine/core/Component.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace eng {

// Draws a sprite at its object's transform: pivot at the position, rotated about z, scaled
// (a negative x scale mirrors it, and turns under a mirrored parent run the mirrored way),
// tinted by colour and alpha, layered by sorting order.
class SpriteRenderer : public Component, public Drawable {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite s, int sortingOrder = 0)
        : sprite_(std::move(s)), sortingOrder_(sortingOrder) {}

    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o) { sortingOrder_ = o; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    // World-space box the sprite covers, ignoring rotation (lower-left corner, size).
    Rect bounds() const;

    void Awake() override { RegisterDrawable(scene()); }

    Space drawSpace() const override { return Space::kWorld; }
    int drawOrder() const override { return sortingOrder_; }
    float drawDepth() const override;
    bool drawVisible() const override { return !sprite_.empty() && isActiveAndEnabled(); }
    void Draw(RenderDevice& device, const DrawContext& ctx) override;

private:
    Sprite sprite_;
    Color color_ = Color::White();
    int sortingOrder_ = 0;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace eng
