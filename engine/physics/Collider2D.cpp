/*
 * Places a collider's shape in the world and ties the collider to its scene's PhysicsWorld.
 * worldShape takes the object's placement, lets LocalShape apply the scale, then adds turn and
 * position; bounds boxes the result. Awake and OnEnable register a collider that has no world yet,
 * and the destructor unregisters it.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

Bounds2D ColliderShape::Aabb() const {
    if (kind == Kind::Circle)
        return {{center.x - radius, center.y - radius}, {center.x + radius, center.y + radius}};
    // Each axis adds up the projections of both half extents: (2, 1) turned 90 degrees gives ex 1
    // and ey 2.
    const float ex = std::fabs(cosA) * halfExtents.x + std::fabs(sinA) * halfExtents.y;
    const float ey = std::fabs(sinA) * halfExtents.x + std::fabs(cosA) * halfExtents.y;
    return {{center.x - ex, center.y - ey}, {center.x + ex, center.y + ey}};
}

Collider2D::~Collider2D() {
    if (world_) world_->Unregister(*this);
}

ColliderShape Collider2D::worldShape() const {
    // The same chain the sprites are drawn by: a blade on a turned arm of a mirrored enemy sits
    // where its art does.
    const WorldPlacement w = transform().placement();
    ColliderShape s = LocalShape(w.scale);
    if (w.angleDeg != 0) {  // most colliders never turn: skip the trigonometry
        const float a = w.angleDeg * kDegToRad;
        s.cosA = std::cos(a);
        s.sinA = std::sin(a);
    }
    // The scaled offset is still in the object's frame, so it turns before the position is added:
    // (1, 0) at 90 degrees lands at position + (0, 1). Copied first because both new coordinates
    // need the old x and y.
    const Vec2 c = s.center;
    s.center = {w.position.x + c.x * s.cosA - c.y * s.sinA, w.position.y + c.x * s.sinA + c.y * s.cosA};
    return s;
}

void Collider2D::SetLayer(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Warning("Collider2D::SetLayer: layer " + std::to_string(layer) + " out of range 0.." +
                     std::to_string(kLayerCount - 1) + " on '" + gameObject().name() + "', kept " +
                     std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

// Worked out afresh on each call, so a move or resize shows at once; keep the result when several
// reads must agree.
Bounds2D Collider2D::bounds() const { return worldShape().Aabb(); }

const std::string& Collider2D::tag() const { return gameObject().tag(); }
bool Collider2D::CompareTag(std::string_view t) const { return gameObject().CompareTag(t); }
Rigidbody2D* Collider2D::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::EnsureRegistered() {
    if (!world_) scene().GetSystem<PhysicsWorld>().Register(*this);
}
void Collider2D::Awake() { EnsureRegistered(); }
void Collider2D::OnEnable() {
    if (world_)
        world_->NoteEnabled(*this);
    else
        EnsureRegistered();
}

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }
Rigidbody2D* Collision2D::rigidbody() const { return collider->attachedRigidbody(); }
bool Collision2D::CompareTag(std::string_view tag) const { return collider->CompareTag(tag); }

}  // namespace eng
