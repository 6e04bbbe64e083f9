#pragma once
#include "engine/core/Math.h"
#include "engine/render/SpriteRenderer.h"

// A sprite renderer for rig parts. It pins the part's own pivot (from the rig) to the object's
// position whatever pivot the loaded picture carries, so swapped skins stay on their joint; and
// it draws through the full parent chain, so a part rotated under a mirrored character turns
// the mirrored way.
class RigSpriteRenderer : public eng::SpriteRenderer {
public:
    RigSpriteRenderer() = default;
    RigSpriteRenderer(eng::Sprite s, int sortingOrder, eng::Vec2 pivot)
        : eng::SpriteRenderer(std::move(s), sortingOrder), pivot_(pivot) {}

    eng::Vec2 pivot() const { return pivot_; }
    void SetPivot(eng::Vec2 p) { pivot_ = p; }

    void Draw(eng::RenderDevice& device, const eng::DrawContext& ctx) override;

    // Where the sprite lands in the world: the position its picture's own pivot must be drawn
    // at, its signed x and y scale, and the angle in degrees (counter-clockwise).
    struct Placement {
        eng::Vec2 position;
        eng::Vec2 scale;
        float angleDeg = 0;
    };
    Placement ComputePlacement() const;

private:
    eng::Vec2 pivot_{0.5f, 0.5f};
};
