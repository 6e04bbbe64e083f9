/*
 * Scales the circle's offset and radius into a shape that worldShape then places.
 */
#include "engine/physics/CircleCollider2D.h"

#include <cmath>

namespace eng {

ColliderShape CircleCollider2D::LocalShape(Vec2 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Circle;
    s.center = {offset().x * scale.x, offset().y * scale.y};
    // The radius stays non-negative under mirroring: 0.5 at scale (-2, 1) gives 1.
    s.radius = std::fabs(radius_) * std::fmax(std::fabs(scale.x), std::fabs(scale.y));
    return s;
}

}  // namespace eng
