#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds2D.h"

namespace eng {

class PhysicsWorld;
class Rigidbody2D;

// The collider's shape placed in the world: where the physics step and the trigger pass see it.
struct ColliderShape {
    enum class Kind { Box, Circle };
    Kind kind = Kind::Box;
    Vec2 center{};             // world centre
    Vec2 halfExtents{};        // box: half width and height before rotation
    float radius = 0;          // circle
    float cosA = 1, sinA = 0;  // box rotation (world angle of the object)

    Bounds2D Aabb() const;
};

// Base of the box and circle colliders. A collider takes part in physics while it is enabled and
// its object is active in the hierarchy; switching either off ends its contacts at the next
// physics step (see PhysicsWorld for the exact rules).
//
// Solid colliders collide through Box2D: on the body of a Rigidbody2D on the same object, or
// else on a static body of their own that follows the object's transform (also below a rigid
// body's object: such a child is not part of the body's shape or mass, but its contacts count
// as the body's). Triggers never enter Box2D; the trigger pass finds their overlaps whatever
// moves them.
//
// Size and offset are in the object's local units; the world shape follows the object's
// placement through the whole parent chain (Transform::placement: position, turn and signed
// scales), the one its sprites are drawn by, so a negative x scale anywhere up the chain mirrors
// the offset and turns a child's own rotation the other way.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 o) { offset_ = o; }
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool t) { isTrigger_ = t; }
    // Surface friction against other solid colliders (default 0.4) and bounciness (0).
    float friction() const { return friction_; }
    void SetFriction(float f) { friction_ = f; }
    float bounciness() const { return bounciness_; }
    void SetBounciness(float b) { bounciness_ = b; }
    // Collision layer, 0 .. kLayerCount - 1 (default 0). The world's layer matrix
    // (PhysicsWorld::SetLayersCollide) decides which layers meet, for solid and trigger contacts
    // alike; a change takes effect at the next physics step. Out of range: warned and ignored.
    static constexpr int kLayerCount = 32;
    int layer() const { return layer_; }
    void SetLayer(int layer);

    // The world-space box around the collider's current shape.
    Bounds2D bounds() const;
    // The point of bounds() nearest to `point` (the point itself when inside).
    Vec2 ClosestPoint(Vec2 point) const { return bounds().ClosestPoint(point); }
    Vec2 ClosestPoint(Vec3 point) const { return ClosestPoint(point.xy()); }

    // The shape as placed in the world now.
    ColliderShape worldShape() const;
    // The shape in the object's own frame under `scale` (centre = offset times scale, no rotation).
    virtual ColliderShape LocalShape(Vec2 scale) const = 0;

    // The object tag carried by this collider (its object's tag).
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;
    // The Rigidbody2D on this object or the nearest ancestor, or nullptr.
    Rigidbody2D* attachedRigidbody() const;

    void Awake() override;
    void OnEnable() override;

protected:
    Collider2D() = default;

private:
    friend class PhysicsWorld;
    void EnsureRegistered();

    Vec2 offset_{};
    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0.0f;
    int layer_ = 0;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace eng
