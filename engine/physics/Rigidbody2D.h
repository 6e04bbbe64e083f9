#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
// Force: applied over the next physics step. Impulse: an immediate change of momentum.
enum class ForceMode2D { Force, Impulse };

// A Box2D body for its object. Dynamic bodies fall and collide and write their position and
// rotation back into the transform after each step; kinematic bodies move by their velocity;
// static bodies stay put. Moving the transform from game code teleports the body at the next
// step (velocity kept), whatever its type.
//
// The solid colliders on the same object are the body's shapes. Mass is set here, not derived
// from the shapes (default 1); the rotational inertia follows from the mass and the shapes.
// Values set before the object first becomes active are kept and applied when the body is made.
// Hiding the object or disabling this component takes the body out of the simulation (its solid
// contacts end); its colliders still take part in the trigger pass.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(RigidbodyType2D type) : type_(type) {}
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degPerSecond);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    float mass() const { return mass_; }
    void SetMass(float m);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    // Linear and angular damping (defaults 0 and 0.05).
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);

    // Force in newtons (per step) or impulse in newton-seconds, at the centre of mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Torque in newton-metres (per step) or angular impulse, counter-clockwise positive.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // Whether Box2D currently simulates the body (false while asleep or before the first step).
    bool IsAwake() const;

    void Awake() override;
    void OnEnable() override;

private:
    friend class PhysicsWorld;
    void EnsureRegistered();

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    float gravityScale_ = 1;
    float mass_ = 1;
    bool freezeRotation_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    // Kept while no body exists yet.
    Vec2 velocity_{};
    float angularVelocity_ = 0;
    Vec2 pendingForce_{};
    Vec2 pendingImpulse_{};
    float pendingTorque_ = 0;
    float pendingAngularImpulse_ = 0;

    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace eng
