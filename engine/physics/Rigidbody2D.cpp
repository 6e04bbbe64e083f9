/*
 * Passes a component's settings on to its Box2D body, and keeps them in the component while there
 * is none. Awake or OnEnable, whichever runs first, registers with the scene's PhysicsWorld. After
 * that, setters store the value and also write it to the body, while velocity reads come from the
 * body, which the simulation changes. Angular velocity is in degrees here and in radians in Box2D.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

b2BodyType ToB2(RigidbodyType2D t) {
    return t == RigidbodyType2D::Dynamic     ? b2_dynamicBody
           : t == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                             : b2_staticBody;
}
}  // namespace

// The body, or nullptr before the first wake (values are then kept in the component).
#define ENG_BODY() (world_ ? world_->impl().BodyOf(*this) : nullptr)
// The same, for a change: the body is marked changed for the next step (see ParkQuietBodies).
#define ENG_BODY_TO_CHANGE() (world_ ? world_->impl().Touch(world_->impl().BodyOf(*this)) : nullptr)

// A component that never woke has no world_ and so nothing to unregister.
Rigidbody2D::~Rigidbody2D() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody2D::EnsureRegistered() {
    if (!world_) scene().GetSystem<PhysicsWorld>().Register(*this);
}
void Rigidbody2D::Awake() { EnsureRegistered(); }
// A first enable registers the body; a later one only tells the world that it may be back in play.
void Rigidbody2D::OnEnable() {
    if (world_)
        world_->NoteEnabled(*this);
    else
        EnsureRegistered();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    type_ = type;
    if (b2Body* b = ENG_BODY_TO_CHANGE()) {
        b->SetType(ToB2(type));
        // SetType makes Box2D recompute the mass from the shapes, so the mass set here has to be
        // applied again. A non-null b also proves that world_ is set and slot_ is a valid index.
        world_->impl().ApplyMass(world_->impl().bodies[std::size_t(slot_)]);
    }
}

Vec2 Rigidbody2D::velocity() const {
    // Reads go through ENG_BODY, since marking the body as changed would keep it from being
    // parked.
    if (b2Body* b = ENG_BODY()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return velocity_;
}
void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity_ = v;
    if (b2Body* b = ENG_BODY_TO_CHANGE()) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = ENG_BODY()) return b->GetAngularVelocity() * kRadToDeg;
    return angularVelocity_;
}
void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    angularVelocity_ = degPerSecond;
    if (b2Body* b = ENG_BODY_TO_CHANGE()) b->SetAngularVelocity(degPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (b2Body* b = ENG_BODY_TO_CHANGE()) b->SetGravityScale(s);
}

void Rigidbody2D::SetMass(float m) {
    // Zero and negative masses become 0.0001, and mass() then returns that value.
    mass_ = std::max(m, 1e-4f);
    if (ENG_BODY_TO_CHANGE()) world_->impl().ApplyMass(world_->impl().bodies[std::size_t(slot_)]);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (b2Body* b = ENG_BODY_TO_CHANGE()) {
        b->SetFixedRotation(freeze);  // resets the mass data
        world_->impl().ApplyMass(world_->impl().bodies[std::size_t(slot_)]);
    }
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = d;
    if (b2Body* b = ENG_BODY_TO_CHANGE()) b->SetLinearDamping(d);
}
void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d;
    if (b2Body* b = ENG_BODY_TO_CHANGE()) b->SetAngularDamping(d);
}

// Without a body, calls add up: impulses (1, 0) and (2, 0) wait as (3, 0). With one, the true
// argument wakes a sleeping body; Box2D ignores the push unless the body is dynamic.
void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    b2Body* b = ENG_BODY_TO_CHANGE();
    if (mode == ForceMode2D::Impulse) {
        if (b)
            b->ApplyLinearImpulseToCenter({f.x, f.y}, true);
        else
            pendingImpulse_ = pendingImpulse_ + f;
    } else {
        if (b)
            b->ApplyForceToCenter({f.x, f.y}, true);
        else
            pendingForce_ = pendingForce_ + f;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = ENG_BODY_TO_CHANGE();
    if (mode == ForceMode2D::Impulse) {
        if (b)
            b->ApplyAngularImpulse(torque, true);
        else
            pendingAngularImpulse_ += torque;
    } else {
        if (b)
            b->ApplyTorque(torque, true);
        else
            pendingTorque_ += torque;
    }
}

bool Rigidbody2D::IsAwake() const {
    // The enabled test is needed because Box2D keeps its awake flag separately, so a disabled body
    // can still have it set.
    b2Body* b = ENG_BODY();
    // A parked body counts as awake: it would be simulated, to the same result.
    return b && b->IsEnabled() && (b->IsAwake() || world_->impl().bodies[std::size_t(slot_)].parked);
}

#undef ENG_BODY
#undef ENG_BODY_TO_CHANGE

}  // namespace eng
