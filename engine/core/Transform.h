#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace eng {

class GameObject;

// Where the whole parent chain puts an object's own frame in the world, split into a turn and
// signed axis scales: a local point p lands at position + R(angleDeg) * (p.x * scale.x, p.y * scale.y).
// Under an odd number of mirrorings a child's own turn shows the other way round, as on screen.
struct WorldPlacement {
    Vec2 position;
    Vec2 scale{1, 1};
    float angleDeg = 0;

    Vec2 Apply(Vec2 local) const;
};

// Position, rotation and scale of one scene object, relative to its parent.
// World values are derived through the parent chain on demand (2D: rotation about z,
// scale in x and y; z of positions adds up).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    // World-space position; setting it keeps the object where asked whatever its parents are.
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    // Product of the scales up the chain (mirroring shows as a negative x).
    Vec3 lossyScale() const;
    // Sets the local scale so that lossyScale() becomes `s` (a zero parent scale gives 0).
    void SetLossyScale(Vec3 s);

    // Moves by a world-space offset (not along the object's own axes).
    void Translate(Vec3 delta);
    // Turns by `degreesZ` about z, counter-clockwise (a spinning coin, a thrown axe). Renormalizes,
    // so turning every frame for a whole level does not drift.
    void Rotate(float degreesZ);

    // The chain's map from this object's frame to the world as one turn and signed scales: what
    // sprites and colliders are placed by, so both sit where TransformPoint puts their points.
    WorldPlacement placement() const;

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Number of this transform's last change among all transforms' (a write of the same values
    // counts too): unchanged means its own values are as they were; physics and the placement
    // cache use it to skip work.
    std::uint64_t changeStamp() const { return stamp_; }

private:
    GameObject& owner_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = 0;  // number of this transform's last change among all transforms
    WorldPlacement ComputePlacement() const;
    mutable WorldPlacement placement_;
    mutable std::uint64_t placementStamp_ = ~std::uint64_t(0);  // highest stamp up the chain then
};

}  // namespace eng
