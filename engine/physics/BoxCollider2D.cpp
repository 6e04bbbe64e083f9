/*
 * Scales the box's offset and size into an unrotated shape, which worldShape then turns and
 * places.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

ColliderShape BoxCollider2D::LocalShape(Vec2 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = {offset().x * scale.x, offset().y * scale.y};
    // Mirroring flips the centre but not the extents: width 2 at scale -3 gives 3.
    s.halfExtents = {std::fabs(size_.x * scale.x) * 0.5f, std::fabs(size_.y * scale.y) * 0.5f};
    return s;
}

}  // namespace eng
