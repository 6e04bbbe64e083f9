#pragma once
#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle of `size` centred at `offset` in the object's local frame.
class BoxCollider2D final : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {}) : size_(size) { SetOffset(offset); }

    Vec2 size() const { return size_; }
    void SetSize(Vec2 s) { size_ = s; }

    ColliderShape LocalShape(Vec2 scale) const override;

private:
    Vec2 size_{1, 1};
};

}  // namespace eng
