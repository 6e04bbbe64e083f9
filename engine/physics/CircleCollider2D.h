#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A circle of `radius` centred at `offset`. Under a non-uniform scale the radius follows the
// larger of |scale.x| and |scale.y|, so the circle stays a circle.
class CircleCollider2D final : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius, Vec2 offset = {}) : radius_(radius) { SetOffset(offset); }

    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

    ColliderShape LocalShape(Vec2 scale) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace eng
