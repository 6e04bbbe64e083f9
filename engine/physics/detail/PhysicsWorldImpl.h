#pragma once
// Private to engine/physics: the Box2D side of PhysicsWorld.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/detail/TriggerPass.h"

namespace eng {

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter {
    struct ColliderSlot {
        Collider2D* collider = nullptr;
        b2Body* ownBody = nullptr;     // static body used while no rigid body is on the object
        b2Fixture* fixture = nullptr;  // present while solid, enabled and active
        b2Body* fixtureBody = nullptr;
        // Geometry the fixture was made with, in the body's frame.
        ColliderShape::Kind kind = ColliderShape::Kind::Box;
        Vec2 localCenter{};
        Vec2 half{};
        float radius = 0;
        float friction = 0, bounciness = 0;
        Vec2 ownPos{};  // pose last given to ownBody
        float ownAngle = 0;
        const void* group = nullptr;  // attached rigid body's object, else own object
        // What `group` was worked out under: parent changes anywhere, and the owner index.
        std::uint64_t groupParentChanges = ~std::uint64_t(0);
        std::uint64_t groupOwnerIndex = 0;
        int layer = 0;  // as of the last sync
        bool active = false;
        bool listed = false;  // in inPlay
    };
    struct BodySlot {
        Rigidbody2D* rb = nullptr;
        b2Body* body = nullptr;
        Vec2 syncedPos{};  // pose as last read from or written to the transform
        float syncedAngle = 0;
        bool massDirty = true;
        // Whether the Box2D body is enabled, as last set (only SyncBodies switches it): the passes
        // over all bodies pass hidden pooled ones by without touching their Box2D side.
        bool enabled = false;
        // What PullBodies last wrote to a top-level body's transform: the body's pose, and the
        // transform's change stamp after the write.
        b2Vec2 pulledPos{};
        float pulledAngle = 0;
        std::uint64_t pulledStamp = ~std::uint64_t(0);
        bool parked = false;  // put to sleep by ParkQuietBodies: the step would change nothing
        bool listed = false;  // in bodiesInPlay
        // What the last step left, to tell whether the next would leave the same (NoteSettled).
        bool settled = false;
        b2Vec2 restPos{};
        float restAngle = 0;
        int restContacts = -1;
        b2Body* restPartner[2] = {};
        b2Manifold restManifold[2];
        bool restTouching[2] = {};
    };
    struct CollisionEvent {
        bool begin;
        std::uint32_t a, b;  // collider slots
        bool hasContact;
        Vec2 point, normal;  // normal from a to b
        Vec2 velA, velB;
    };

    explicit Impl(PhysicsWorld& owner);
    ~Impl() override;

    // b2ContactListener / b2ContactFilter
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

    void Step(float dt);
    void SyncBodies();
    void SyncColliders();
    void SyncCollider(std::uint32_t slot);
    // Puts a collider that may have come into play on the list the step walks.
    void List(std::uint32_t slot);
    // The same for a rigid body that may have come into play.
    void ListBody(std::uint32_t slot);
    // Parks what may sleep; returns whether any body that Box2D would move is left awake.
    bool ParkQuietBodies();
    void NoteSettled();
    bool ContactsAsAtRest(const BodySlot& bs);
    // Marks a body changed by us (moved, reshaped, pushed) in this step or before the next one;
    // such a body and the bodies resting on it are not parked for the step.
    b2Body* Touch(b2Body* b) {
        if (b) {
            b->GetUserData().pointer = stepStamp;
            changedSinceWorldStep = true;
        }
        return b;
    }
    bool Touched(b2Body& b) const { return b.GetUserData().pointer == stepStamp; }
    void PullBodies();
    void GatherTriggerProxies();
    void DeliverCollisions();
    void DeliverTriggers();
    bool LayersMeet(int a, int b) const { return (layerMasks[a] >> b) & 1u; }
    static std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
        return a < b ? (std::uint64_t(a) << 32) | b : (std::uint64_t(b) << 32) | a;
    }

    BodySlot* BodyOnObject(const GameObject& obj);
    const void* GroupOf(const GameObject& obj) const;
    void ApplyMass(BodySlot& bs);
    void DestroyFixture(ColliderSlot& cs);
    b2Body* CreateStaticBody(Vec2 pos, float angleRad);
    void RebuildOwnerIndex();

    b2Body* BodyOf(const Rigidbody2D& rb) const {
        return rb.slot_ >= 0 ? bodies[std::size_t(rb.slot_)].body : nullptr;
    }

    PhysicsWorld& owner;
    std::unique_ptr<b2World> world;
    std::vector<ColliderSlot> colliders;
    // Slots, ascending, of the colliders that may be in play: each joins when it registers or
    // is enabled (OnEnable) and leaves at the first step that finds it out of play with nothing
    // left in Box2D. Most of a level's colliders wait hidden in pools, and the step walks only
    // these; ascending, so fixtures are made and events come in the order of a walk of all.
    std::vector<std::uint32_t> inPlay;
    std::vector<int> freeColliders;
    std::vector<BodySlot> bodies;
    // Slots, ascending, of the bodies that may be in play, as inPlay is for colliders: each joins
    // when it registers or is enabled and leaves at the step after the one that switched it off
    // in Box2D (that step still notes what it left). The passes over bodies walk only these.
    std::vector<std::uint32_t> bodiesInPlay;
    bool anyMassDirty = false;  // some slot's massDirty is set
    std::vector<int> freeBodies;
    std::vector<int> pendingFreeColliders;
    std::vector<int> pendingFreeBodies;
    // Objects carrying a registered rigid body, sorted, for ancestor lookups.
    std::vector<std::pair<const GameObject*, int>> ownerIndex;
    bool ownerIndexDirty = true;
    std::uint64_t ownerIndexVersion = 0;  // counts rebuilds
    detail::TriggerPass triggers;
    std::vector<CollisionEvent> collisionEvents;
    // Per layer, the layers it meets (bit per layer); symmetric.
    std::uint32_t layerMasks[Collider2D::kLayerCount];
    bool layersDirty = false;  // fixtures must be filtered again
    // Collision pairs whose begin was dropped (a collider left during the delivery): their end
    // is dropped too.
    std::vector<std::uint64_t> droppedBegins;
    bool suppressEvents = false;
    bool delivering = false;
    std::uintptr_t stepStamp = 1;  // moves on at the end of each step
    // Whether anything was handed to Box2D since its last step (any Touch, a body destroyed, the
    // gravity), and the length of that step: see Step for why a world with nothing awake and
    // nothing new is not stepped.
    bool changedSinceWorldStep = true;
    float lastWorldDt = 0;
};

}  // namespace eng
