#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

// A solid contact as one side sees it, handed to OnCollisionEnter2D / OnCollisionExit2D.
// `collider` is the other side's collider, `otherCollider` the receiver's own one (the names
// the classic engine uses). Valid only during the call.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    // Contact point and normal are known when the contact begins; the normal points from the
    // other collider toward the receiver (a body landing on the ground gets (0, 1)).
    bool hasContact = false;
    Vec2 point{};
    Vec2 normal{};
    // Velocity of the other body minus the receiver's, at the time of the event.
    Vec2 relativeVelocity{};

    GameObject& gameObject() const;
    Rigidbody2D* rigidbody() const;
    bool CompareTag(std::string_view tag) const;
};

}  // namespace eng
