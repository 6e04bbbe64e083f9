#pragma once
#include <cstddef>
#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

// The 2D physics of one scene: scene.GetSystem<PhysicsWorld>(). Colliders and rigid bodies
// register themselves when they first wake; the frame loop calls FixedStep every 0.02 s of game
// time, after every FixedUpdate of the step. One step:
//   1. transforms moved by game code are pushed into Box2D (colliders switched on or off, shapes
//      resized, bodies teleported);
//   2. Box2D steps; dynamic and moving kinematic bodies write their pose back to the transform;
//   3. the trigger pass: every pair of colliders, at least one a trigger, both enabled on active
//      objects and on layers that meet, is tested for overlap, whatever their bodies;
//   4. collision events (from Box2D: every end, then every begin) and then trigger events (every
//      Exit, then every Enter, then every Stay) are delivered.
//
// Contact rules:
// - Each event goes to every active and enabled component of the collider's object and, when
//   the collider sits below the object of its attached Rigidbody2D, to that object's too.
// - Trigger: Enter on the first step a pair overlaps, Stay on each later step it still does,
//   Exit on the first step it does not. Touching edges count as overlapping.
// - A collider that is disabled, or whose object is hidden, leaves every overlap: Exit comes at
//   the next step, to whichever side's components are still active and enabled (the other side
//   always hears it). Colliders of one object, or of one rigid body, never contact each other.
// - A collider that is destroyed ends its contacts silently.
// - Layers: two colliders meet only if their layers collide in the world's layer matrix (all
//   pairs do until SetLayersCollide says otherwise). It rules trigger contacts too, so an object
//   whose solid part is kept off another's layer carries its trigger on a layer that meets it.
//   Pairs that stop colliding end as if they had parted (Exit at the next step).
// - Before each event of a delivery, both colliders must still take part: a trigger Enter or
//   Stay, or a collision begin, whose collider an earlier callback of the same delivery switched
//   off, hid or destroyed is dropped (the two sides of one event both hear it). A dropped Enter
//   or begin takes the pair's later Exit with it (who never heard it begin hears no end); after
//   a dropped Stay the Exit comes at the next step as above. Every other Exit goes out by the
//   rule for hidden colliders.
class PhysicsWorld final : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);

    void FixedStep(float dt) override;

    // The layer matrix, symmetric: whether colliders on layers a and b (0..31) contact each
    // other. Out-of-range layers are warned about and ignored. Takes effect at the next step.
    void SetLayersCollide(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Makes room for `colliders` registered colliders before they wake, so a built scene whose
    // hidden ones come in later (pools, waves) allocates nothing in its steps.
    void Reserve(std::size_t colliders);

    Scene& scene() const { return scene_; }
    // Registered colliders, and trigger pairs overlapping after the last step.
    std::size_t colliderCount() const;
    std::size_t triggerPairCount() const;

    struct Impl;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void NoteEnabled(Collider2D& c);
    void Register(Rigidbody2D& rb);
    void NoteEnabled(Rigidbody2D& rb);
    void Unregister(Rigidbody2D& rb);
    Impl& impl() const { return *impl_; }

    Scene& scene_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
