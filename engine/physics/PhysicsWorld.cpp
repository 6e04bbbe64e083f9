#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/detail/PhysicsWorldImpl.h"

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
// Box2D refuses shapes without area; anything thinner is given this half-size.
constexpr float kMinHalfSize = 0.005f;

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

bool Finite(const ColliderShape& s) {
    // Times zero a finite value gives zero and any other NaN: one comparison, no branch per field.
    const float zero = s.center.x * 0.0f + s.center.y * 0.0f + s.halfExtents.x * 0.0f +
                       s.halfExtents.y * 0.0f + s.radius * 0.0f + s.cosA * 0.0f + s.sinA * 0.0f;
    return zero == 0.0f;
}

// Turns `t` so that its placement angle becomes `angleDeg`: below a mirrored parent the object's
// own rotation shows the other way round, so it is set mirrored too.
void SetPlacedAngle(Transform& t, float angleDeg) {
    const Transform* parent = t.parent();
    if (!parent) {
        t.SetLocalRotation(Quat::Euler(0, 0, angleDeg));
        return;
    }
    const WorldPlacement p = parent->placement();
    const float sign = p.scale.x * p.scale.y < 0 ? -1.0f : 1.0f;
    t.SetLocalRotation(Quat::Euler(0, 0, sign * (angleDeg - p.angleDeg)));
}

std::uint32_t SlotOf(b2Fixture* f) { return std::uint32_t(f->GetUserData().pointer); }

// Calls `fn` on every active and enabled component of the collider's object and, if the collider
// hangs below its rigid body's object (its group), of that object too, leaving out those whose
// type is known to lack the hook. Indexes, because a callback may add components.
template <std::uint8_t kHook, class Fn>
void ForEachReceiver(Collider2D& self, const void* group, Fn&& fn) {
    auto visit = [&fn](GameObject& obj) {
        if (obj.hooksAllLack() & kHook) return;  // none of its components hears it
        for (std::size_t i = 0; i < obj.components().size(); ++i) {
            Component* c = obj.components()[i].get();
            if (!c->lacksHook(kHook) && c->isActiveAndEnabled()) fn(*c);
        }
    };
    GameObject& obj = self.gameObject();
    visit(obj);
    if (group && group != &obj) visit(*const_cast<GameObject*>(static_cast<const GameObject*>(group)));
}

}  // namespace

// ---- Impl ---------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(PhysicsWorld& o) : owner(o), world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    world->SetContactListener(this);
    world->SetContactFilter(this);
    // A resting body must still notice colliders that game code moves into it.
    world->SetAllowSleeping(false);
    std::fill(std::begin(layerMasks), std::end(layerMasks), ~std::uint32_t(0));
    triggers.SetLayerMasks(layerMasks);
    // Contacts also end outside a step (a body switched off), so the list must not have to
    // grow when that first happens mid-battle.
    collisionEvents.reserve(256);
}

PhysicsWorld::Impl::~Impl() {
    for (auto& cs : colliders)
        if (cs.collider) {
            cs.collider->world_ = nullptr;
            cs.collider->slot_ = -1;
        }
    for (auto& bs : bodies)
        if (bs.rb) {
            bs.rb->world_ = nullptr;
            bs.rb->slot_ = -1;
        }
    suppressEvents = true;
    world.reset();
}

void PhysicsWorld::Impl::BeginContact(b2Contact* contact) {
    if (suppressEvents) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    CollisionEvent e{};
    e.begin = true;
    e.a = SlotOf(fa) - 1;
    e.b = SlotOf(fb) - 1;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    if (contact->GetManifold()->pointCount > 0) {
        e.hasContact = true;
        e.point = {wm.points[0].x, wm.points[0].y};
        e.normal = {wm.normal.x, wm.normal.y};
    }
    const b2Vec2 va = fa->GetBody()->GetLinearVelocity(), vb = fb->GetBody()->GetLinearVelocity();
    e.velA = {va.x, va.y};
    e.velB = {vb.x, vb.y};
    collisionEvents.push_back(e);
}

void PhysicsWorld::Impl::EndContact(b2Contact* contact) {
    if (suppressEvents) return;
    CollisionEvent e{};
    e.begin = false;
    e.a = SlotOf(contact->GetFixtureA()) - 1;
    e.b = SlotOf(contact->GetFixtureB()) - 1;
    const b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
    const b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
    e.velA = {va.x, va.y};
    e.velB = {vb.x, vb.y};
    collisionEvents.push_back(e);
}

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!b2ContactFilter::ShouldCollide(a, b)) return false;
    const auto& ca = colliders[SlotOf(a) - 1];
    const auto& cb = colliders[SlotOf(b) - 1];
    if (ca.group == cb.group || !LayersMeet(ca.layer, cb.layer)) return false;
    // A new contact: a parked body in it is woken, so the contact is solved as it would be for
    // a body that never slept (it is exactly where a solved one would be).
    for (b2Body* body : {a->GetBody(), b->GetBody()})
        if (body->GetType() != b2_staticBody && !body->IsAwake()) body->SetAwake(true);
    return true;
}

void PhysicsWorld::Impl::RebuildOwnerIndex() {
    ownerIndex.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i].rb) ownerIndex.emplace_back(&bodies[i].rb->gameObject(), int(i));
    std::sort(ownerIndex.begin(), ownerIndex.end());
    ownerIndexDirty = false;
    ++ownerIndexVersion;
}

PhysicsWorld::Impl::BodySlot* PhysicsWorld::Impl::BodyOnObject(const GameObject& obj) {
    if (ownerIndexDirty) RebuildOwnerIndex();
    auto it = std::lower_bound(ownerIndex.begin(), ownerIndex.end(), &obj,
                               [](const auto& e, const GameObject* o) { return e.first < o; });
    if (it == ownerIndex.end() || it->first != &obj) return nullptr;
    return &bodies[std::size_t(it->second)];
}

const void* PhysicsWorld::Impl::GroupOf(const GameObject& obj) const {
    for (const GameObject* o = &obj; o; o = o->parent()) {
        auto it = std::lower_bound(ownerIndex.begin(), ownerIndex.end(), o,
                                   [](const auto& e, const GameObject* x) { return e.first < x; });
        if (it != ownerIndex.end() && it->first == o) return o;
    }
    return &obj;
}

void PhysicsWorld::Impl::ApplyMass(BodySlot& bs) {
    bs.massDirty = false;
    Rigidbody2D& rb = *bs.rb;
    if (rb.type_ != RigidbodyType2D::Dynamic) return;
    const Vec2 scale = rb.transform().placement().scale;
    float totalArea = 0;
    Vec2 weighted{};
    float inertia = 0;  // per unit mass, about the body origin, area-weighted
    for (const auto& comp : rb.gameObject().components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        if (!c) continue;
        const ColliderShape s = c->LocalShape(scale);
        float area, unit;
        if (s.kind == ColliderShape::Kind::Circle) {
            area = 3.14159265f * s.radius * s.radius;
            unit = 0.5f * s.radius * s.radius;
        } else {
            area = 4 * s.halfExtents.x * s.halfExtents.y;
            unit = (s.halfExtents.x * s.halfExtents.x + s.halfExtents.y * s.halfExtents.y) / 3.0f;
        }
        if (!(area > 0)) continue;
        totalArea += area;
        weighted = weighted + s.center * area;
        inertia += area * (unit + s.center.x * s.center.x + s.center.y * s.center.y);
    }
    b2MassData md;
    md.mass = rb.mass_;
    if (totalArea > 0) {
        md.center = {weighted.x / totalArea, weighted.y / totalArea};
        md.I = rb.mass_ * (inertia / totalArea) + 1e-6f;
    } else {
        md.center = {0, 0};
        md.I = rb.mass_ / 6.0f;  // as a unit square
    }
    Touch(bs.body)->SetMassData(&md);
}

b2Body* PhysicsWorld::Impl::CreateStaticBody(Vec2 pos, float angleRad) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(pos.x, pos.y);
    def.angle = angleRad;
    return world->CreateBody(&def);
}

void PhysicsWorld::Impl::DestroyFixture(ColliderSlot& cs) {
    if (!cs.fixture) return;
    for (auto& bs : bodies)
        if (bs.body == cs.fixtureBody) anyMassDirty = bs.massDirty = true;
    Touch(cs.fixtureBody)->DestroyFixture(cs.fixture);
    cs.fixture = nullptr;
    cs.fixtureBody = nullptr;
}

void PhysicsWorld::Impl::SyncBodies() {
    std::size_t kept = 0;
    for (const std::uint32_t slot : bodiesInPlay) {
        BodySlot& bs = bodies[slot];
        Rigidbody2D& rb = *bs.rb;
        const bool active = rb.isActiveAndEnabled();
        if (bs.enabled != active) {
            Touch(bs.body)->SetEnabled(active);
            bs.enabled = active;
        } else if (!active) {
            bs.listed = false;  // off since the last step, which noted what it left
            continue;
        }
        bodiesInPlay[kept++] = slot;
        if (!active) continue;
        const WorldPlacement w = rb.transform().placement();
        const Vec2 p = w.position;
        const float a = w.angleDeg;
        if (p != bs.syncedPos || a != bs.syncedAngle) {
            Touch(bs.body)->SetTransform({p.x, p.y}, a * kDegToRad);
            bs.syncedPos = p;
            bs.syncedAngle = a;
        }
    }
    bodiesInPlay.resize(kept);
}

void PhysicsWorld::Impl::SyncColliders() {
    std::size_t kept = 0;
    for (const std::uint32_t slot : inPlay) {
        SyncCollider(slot);
        ColliderSlot& cs = colliders[slot];
        if (cs.active || cs.fixture)
            inPlay[kept++] = slot;
        else
            cs.listed = false;
    }
    inPlay.resize(kept);
    layersDirty = false;
}

void PhysicsWorld::Impl::SyncCollider(std::uint32_t i) {
    ColliderSlot& cs = colliders[i];
    Collider2D* c = cs.collider;
    const GameObject& obj = c->gameObject();
    cs.active = c->isActiveAndEnabled();
    // Only a collider in play meets others; a hidden one keeps the group it last had.
    if (cs.active &&
        (cs.groupParentChanges != GameObject::parentChanges() || cs.groupOwnerIndex != ownerIndexVersion)) {
        cs.group = GroupOf(obj);
        cs.groupParentChanges = GameObject::parentChanges();
        cs.groupOwnerIndex = ownerIndexVersion;
    }
    const bool relayered = cs.layer != c->layer();
    cs.layer = c->layer();
    const bool solid = cs.active && !c->isTrigger();
    if (!solid) {
        DestroyFixture(cs);
        return;
    }
    // Body and fixture follow the chain as the sprites do (a mirrored parent turns its
    // children's rotations the other way).
    const WorldPlacement w = c->transform().placement();
    BodySlot* bs = BodyOnObject(obj);
    b2Body* target;
    if (bs) {
        target = bs->body;
    } else {
        const Vec2 p = w.position;
        const float a = w.angleDeg;
        if (!cs.ownBody) {
            cs.ownBody = Touch(CreateStaticBody(p, a * kDegToRad));
            cs.ownPos = p;
            cs.ownAngle = a;
        } else if (p != cs.ownPos || a != cs.ownAngle) {
            Touch(cs.ownBody)->SetTransform({p.x, p.y}, a * kDegToRad);
            cs.ownPos = p;
            cs.ownAngle = a;
        }
        target = cs.ownBody;
    }
    const ColliderShape s = c->LocalShape(w.scale);
    if (!Finite(s)) {
        DestroyFixture(cs);
        return;
    }
    if (cs.fixture && (cs.fixtureBody != target || cs.kind != s.kind)) DestroyFixture(cs);
    if (cs.fixture) {
        if (cs.localCenter != s.center || cs.half != s.halfExtents || cs.radius != s.radius) {
            // Reshaped in place (a knight turning flips his offset): rebuilding the fixture
            // would end and begin every contact it has.
            if (s.kind == ColliderShape::Kind::Box) {
                static_cast<b2PolygonShape*>(cs.fixture->GetShape())
                    ->SetAsBox(std::max(s.halfExtents.x, kMinHalfSize),
                               std::max(s.halfExtents.y, kMinHalfSize), {s.center.x, s.center.y}, 0.0f);
            } else {
                auto* circle = static_cast<b2CircleShape*>(cs.fixture->GetShape());
                circle->m_p.Set(s.center.x, s.center.y);
                circle->m_radius = std::max(s.radius, kMinHalfSize);
            }
            Touch(target)->SetTransform(target->GetPosition(),
                                        target->GetAngle());  // refreshes its proxies
            cs.localCenter = s.center;
            cs.half = s.halfExtents;
            cs.radius = s.radius;
            if (bs) anyMassDirty = bs->massDirty = true;
        }
        if (cs.friction != c->friction()) {
            Touch(target);
            cs.fixture->SetFriction(cs.friction = c->friction());
        }
        if (cs.bounciness != c->bounciness()) {
            Touch(target);
            cs.fixture->SetRestitution(cs.bounciness = c->bounciness());
        }
        // Box2D asks ShouldCollide again for this fixture's pairs during the next step.
        if (relayered || layersDirty) {
            Touch(target);
            cs.fixture->Refilter();
        }
        return;
    }

    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (s.kind == ColliderShape::Kind::Box) {
        box.SetAsBox(std::max(s.halfExtents.x, kMinHalfSize), std::max(s.halfExtents.y, kMinHalfSize),
                     {s.center.x, s.center.y}, 0.0f);
        def.shape = &box;
    } else {
        circle.m_p.Set(s.center.x, s.center.y);
        circle.m_radius = std::max(s.radius, kMinHalfSize);
        def.shape = &circle;
    }
    def.density = 0;  // mass comes from the rigid body
    def.friction = c->friction();
    def.restitution = c->bounciness();
    def.userData.pointer = i + 1;
    cs.fixture = Touch(target)->CreateFixture(&def);
    cs.fixtureBody = target;
    cs.kind = s.kind;
    cs.localCenter = s.center;
    cs.half = s.halfExtents;
    cs.radius = s.radius;
    cs.friction = c->friction();
    cs.bounciness = c->bounciness();
    if (bs) anyMassDirty = bs->massDirty = true;
}

void PhysicsWorld::Impl::List(std::uint32_t slot) {
    ColliderSlot& cs = colliders[slot];
    if (cs.listed) return;
    cs.listed = true;
    inPlay.insert(std::lower_bound(inPlay.begin(), inPlay.end(), slot), slot);
}

void PhysicsWorld::Impl::ListBody(std::uint32_t slot) {
    BodySlot& bs = bodies[slot];
    if (bs.listed) return;
    bs.listed = true;
    bodiesInPlay.insert(std::lower_bound(bodiesInPlay.begin(), bodiesInPlay.end(), slot), slot);
}

// Box2D solves every awake body each step as an island of its own, reading its step-profiling
// clock seven times per island and twice per contact it sweeps; with sleeping off (see the
// constructor) that includes every coin lying on the ground and every plank a siege tower
// carries. A body the next step would leave exactly as it is sleeps through it instead
// (parked), and is woken before any step that could change it:
// - a body without a shape that stands still with no gravity on it and nothing acting on it;
// - a body the last step left bit for bit as it found it (pose, zero velocity, its contacts,
//   all with static bodies, and their stored impulses), while nothing has changed since for
//   it or for those static bodies. Each step is a function of exactly these, so it would
//   come out the same again.
// A new contact wakes a parked body at once (ShouldCollide), an awake body touching it wakes
// it as Box2D wakes any island member, and a force, impulse or velocity wakes it too.
bool PhysicsWorld::Impl::ParkQuietBodies() {
    const b2Vec2 g = world->GetGravity();
    const bool noGravity = g.x == 0 && g.y == 0;
    bool anyAwake = false;
    for (const std::uint32_t slot : bodiesInPlay) {
        BodySlot& bs = bodies[slot];
        if (!bs.enabled) continue;
        b2Body& b = *bs.body;
        bool quiet = false;
        if (b.GetType() != b2_staticBody && !Touched(b)) {
            const b2Vec2 v = b.GetLinearVelocity();
            if (!b.GetFixtureList())
                quiet = v.x == 0 && v.y == 0 && b.GetAngularVelocity() == 0 &&
                        (b.GetType() == b2_kinematicBody || b.GetGravityScale() == 0 || noGravity);
            else
                quiet = bs.settled && b.GetType() == b2_dynamicBody && ContactsAsAtRest(bs);
        }
        if (quiet == bs.parked && b.IsAwake() != quiet) {
            anyAwake = anyAwake || b.IsAwake();
            continue;
        }
        if (quiet) {
            b.SetAwake(false);
        } else if (!b.IsAwake()) {
            b.SetAwake(true);
        }
        bs.parked = quiet;
        anyAwake = anyAwake || b.IsAwake();
    }
    return anyAwake;
}

// Its contacts are those the last step left, with the same static bodies, none changed since.
bool PhysicsWorld::Impl::ContactsAsAtRest(const BodySlot& bs) {
    int n = 0;
    for (b2ContactEdge* e = bs.body->GetContactList(); e; e = e->next, ++n)
        if (n >= bs.restContacts || e->other != bs.restPartner[n] || Touched(*e->other)) return false;
    return n == bs.restContacts;
}

void PhysicsWorld::Impl::NoteSettled() {
    // A body out of the list has been off since before the last step: its record is as that
    // step left it, and it is only read again after the step that switches it on (which
    // touches it, so it is not parked on that record).
    for (const std::uint32_t slot : bodiesInPlay) {
        BodySlot& bs = bodies[slot];
        // A switched-off body already written off as below stays so.
        if (!bs.enabled && bs.restContacts == -1 && !bs.settled) continue;
        b2Body& b = *bs.body;
        bool same = false;
        if (b.IsEnabled() && b.IsAwake() && b.GetType() == b2_dynamicBody && b.GetFixtureList()) {
            const b2Vec2 p = b.GetPosition(), v = b.GetLinearVelocity();
            same = !Touched(b) && v.x == 0 && v.y == 0 && b.GetAngularVelocity() == 0 &&
                   p.x == bs.restPos.x && p.y == bs.restPos.y && b.GetAngle() == bs.restAngle;
            bs.restPos = p;
            bs.restAngle = b.GetAngle();
            int n = 0;
            for (b2ContactEdge* e = b.GetContactList(); e; e = e->next, ++n) {
                if (n >= 2 || e->other->GetType() != b2_staticBody) {
                    same = false;
                    n = 3;
                    break;
                }
                const b2Manifold& m = *e->contact->GetManifold();
                const bool touching = e->contact->IsTouching();
                same = same && n < bs.restContacts && bs.restPartner[n] == e->other &&
                       bs.restTouching[n] == touching && std::memcmp(&bs.restManifold[n], &m, sizeof m) == 0;
                bs.restPartner[n] = e->other;
                bs.restManifold[n] = m;
                bs.restTouching[n] = touching;
            }
            same = same && n == bs.restContacts;
            bs.restContacts = n;
        } else if (b.IsAwake()) {
            bs.restContacts = -1;  // nothing to compare the next step with
        }
        // A parked body keeps its record: it is still as it was.
        if (!bs.parked || b.IsAwake()) bs.settled = same;
    }
}

void PhysicsWorld::Impl::PullBodies() {
    for (const std::uint32_t slot : bodiesInPlay) {
        BodySlot& bs = bodies[slot];
        if (!bs.enabled || bs.rb->type_ == RigidbodyType2D::Static) continue;
        Transform& t = bs.rb->transform();
        const b2Vec2 p = bs.body->GetPosition();
        const float angle = bs.body->GetAngle();
        // A top-level body's transform that still holds what the last write gave it for this very
        // pose would be written the same values again; the write would only tell every collider
        // below it to work out its placement anew. (Below a parent the round trip through the
        // chain need not give back the same local values, so those are written.)
        const bool root = t.parent() == nullptr;
        if (root && bs.pulledStamp == t.changeStamp() && p.x == bs.pulledPos.x && p.y == bs.pulledPos.y &&
            angle == bs.pulledAngle)
            continue;
        t.SetPosition({p.x, p.y, t.position().z});
        if (!bs.rb->freezeRotation_) SetPlacedAngle(t, angle * kRadToDeg);
        const WorldPlacement w = t.placement();
        bs.syncedPos = w.position;
        bs.syncedAngle = w.angleDeg;
        if (root) {
            bs.pulledPos = p;
            bs.pulledAngle = angle;
            bs.pulledStamp = t.changeStamp();
        }
    }
}

void PhysicsWorld::Impl::GatherTriggerProxies() {
    auto& proxies = triggers.proxies();
    proxies.clear();
    for (const std::uint32_t i : inPlay) {
        const ColliderSlot& cs = colliders[i];
        if (!cs.active) continue;
        detail::TriggerProxy p;
        p.shape = cs.collider->worldShape();
        if (!Finite(p.shape)) continue;
        p.aabb = p.shape.Aabb();
        p.id = i;
        p.group = cs.group;
        p.trigger = cs.collider->isTrigger();
        p.layer = std::uint8_t(cs.layer);
        proxies.push_back(p);
    }
}

void PhysicsWorld::Impl::DeliverCollisions() {
    // Every end of the step before any begin, as for triggers.
    for (const bool begin : {false, true}) {
        for (std::size_t i = 0; i < collisionEvents.size(); ++i) {
            const CollisionEvent e = collisionEvents[i];
            if (e.begin != begin) continue;
            Collider2D* a = colliders[e.a].collider;
            Collider2D* b = colliders[e.b].collider;
            if (!a || !b) continue;
            const std::uint64_t key = PairKey(e.a, e.b);
            const auto dropped = std::find(droppedBegins.begin(), droppedBegins.end(), key);
            if (dropped != droppedBegins.end()) {
                // A begin supersedes any stale record; an end closes the one that was dropped.
                droppedBegins.erase(dropped);
                if (!begin) continue;
            }
            if (begin && !(a->isActiveAndEnabled() && b->isActiveAndEnabled())) {
                droppedBegins.push_back(key);
                continue;
            }
            Collision2D forA{b, a, e.hasContact, e.point, e.normal * -1.0f, e.velB - e.velA};
            Collision2D forB{a, b, e.hasContact, e.point, e.normal, e.velA - e.velB};
            if (begin) {
                ForEachReceiver<Component::kLacksCollisionEnter>(
                    *a, colliders[e.a].group, [&](Component& c) { c.OnCollisionEnter2D(forA); });
                if (colliders[e.b].collider == b)
                    ForEachReceiver<Component::kLacksCollisionEnter>(
                        *b, colliders[e.b].group, [&](Component& c) { c.OnCollisionEnter2D(forB); });
            } else {
                ForEachReceiver<Component::kLacksCollisionExit>(
                    *a, colliders[e.a].group, [&](Component& c) { c.OnCollisionExit2D(forA); });
                if (colliders[e.b].collider == b)
                    ForEachReceiver<Component::kLacksCollisionExit>(
                        *b, colliders[e.b].group, [&](Component& c) { c.OnCollisionExit2D(forB); });
            }
        }
    }
    collisionEvents.clear();
}

void PhysicsWorld::Impl::DeliverTriggers() {
    for (const detail::TriggerEvent& e : triggers.events()) {
        Collider2D* a = colliders[e.a].collider;
        Collider2D* b = colliders[e.b].collider;
        if (!a || !b) continue;
        // Switched off by an earlier callback of this delivery.
        const bool bothTakePart = a->isActiveAndEnabled() && b->isActiveAndEnabled();
        if (e.kind != detail::TriggerEventKind::Exit && !bothTakePart) {
            if (e.kind == detail::TriggerEventKind::Enter) triggers.ForgetPair(e.a, e.b);
            continue;
        }
        switch (e.kind) {
            case detail::TriggerEventKind::Enter:
                ForEachReceiver<Component::kLacksTriggerEnter>(*a, colliders[e.a].group,
                                                               [b](Component& c) { c.OnTriggerEnter2D(*b); });
                ForEachReceiver<Component::kLacksTriggerEnter>(*b, colliders[e.b].group,
                                                               [a](Component& c) { c.OnTriggerEnter2D(*a); });
                break;
            case detail::TriggerEventKind::Stay:
                ForEachReceiver<Component::kLacksTriggerStay>(*a, colliders[e.a].group,
                                                              [b](Component& c) { c.OnTriggerStay2D(*b); });
                ForEachReceiver<Component::kLacksTriggerStay>(*b, colliders[e.b].group,
                                                              [a](Component& c) { c.OnTriggerStay2D(*a); });
                break;
            case detail::TriggerEventKind::Exit:
                ForEachReceiver<Component::kLacksTriggerExit>(*a, colliders[e.a].group,
                                                              [b](Component& c) { c.OnTriggerExit2D(*b); });
                ForEachReceiver<Component::kLacksTriggerExit>(*b, colliders[e.b].group,
                                                              [a](Component& c) { c.OnTriggerExit2D(*a); });
                break;
        }
    }
}

void PhysicsWorld::Impl::Step(float dt) {
    // Slots freed since the last step become reusable only now, so no event of the last
    // delivery can point at a newcomer.
    freeColliders.insert(freeColliders.end(), pendingFreeColliders.begin(), pendingFreeColliders.end());
    pendingFreeColliders.clear();
    freeBodies.insert(freeBodies.end(), pendingFreeBodies.begin(), pendingFreeBodies.end());
    pendingFreeBodies.clear();
    if (ownerIndexDirty) RebuildOwnerIndex();

    SyncBodies();
    SyncColliders();
    if (anyMassDirty) {
        for (auto& bs : bodies)
            if (bs.rb && bs.massDirty) ApplyMass(bs);
        anyMassDirty = false;
    }
    const bool anyAwake = ParkQuietBodies();
    // With no body awake that Box2D could move and nothing given to it since its last step of
    // the same length, its step would leave every body, contact and pair as they are (contacts
    // between sleepers are not updated, no island forms, no proxy moved, no force is pending):
    // mid-battle that is one step in six, and it still costs a walk over every pooled body.
    if (dt > 0 && (anyAwake || changedSinceWorldStep || dt != lastWorldDt)) {
        world->Step(dt, 8, 3);
        changedSinceWorldStep = false;
        lastWorldDt = dt;
    }
    NoteSettled();
    PullBodies();
    GatherTriggerProxies();
    triggers.Run();

    delivering = true;
    DeliverCollisions();
    DeliverTriggers();
    delivering = false;
    ++stepStamp;
}

// ---- PhysicsWorld ------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(*this)) {}
PhysicsWorld::~PhysicsWorld() = default;

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world->GetGravity();
    return {g.x, g.y};
}
void PhysicsWorld::SetGravity(Vec2 g) {
    impl_->world->SetGravity({g.x, g.y});
    impl_->changedSinceWorldStep = true;
}

void PhysicsWorld::FixedStep(float dt) { impl_->Step(dt); }

namespace {
bool LayerInRange(int layer, const char* what) {
    if (layer >= 0 && layer < Collider2D::kLayerCount) return true;
    Log::Warning(std::string("PhysicsWorld::") + what + ": layer " + std::to_string(layer) +
                 " out of range 0.." + std::to_string(Collider2D::kLayerCount - 1));
    return false;
}
}  // namespace

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (!LayerInRange(a, "SetLayersCollide") || !LayerInRange(b, "SetLayersCollide")) return;
    Impl& m = *impl_;
    if (m.LayersMeet(a, b) == collide) return;
    if (collide) {
        m.layerMasks[a] |= 1u << b;
        m.layerMasks[b] |= 1u << a;
    } else {
        m.layerMasks[a] &= ~(1u << b);
        m.layerMasks[b] &= ~(1u << a);
    }
    m.layersDirty = true;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (!LayerInRange(a, "LayersCollide") || !LayerInRange(b, "LayersCollide")) return false;
    return impl_->LayersMeet(a, b);
}

std::size_t PhysicsWorld::colliderCount() const {
    std::size_t n = 0;
    for (const auto& cs : impl_->colliders) n += cs.collider != nullptr;
    return n;
}
std::size_t PhysicsWorld::triggerPairCount() const { return impl_->triggers.pairCount(); }

void PhysicsWorld::Reserve(std::size_t colliders) {
    Impl& m = *impl_;
    m.colliders.reserve(colliders);
    m.freeColliders.reserve(colliders);
    m.inPlay.reserve(colliders);
    m.pendingFreeColliders.reserve(colliders);
    m.triggers.Reserve(colliders);
    // Most pooled objects that collide carry a rigid body too.
    m.bodiesInPlay.reserve(colliders);
}

void PhysicsWorld::Register(Collider2D& c) {
    Impl& m = *impl_;
    std::size_t slot;
    if (!m.freeColliders.empty()) {
        slot = std::size_t(m.freeColliders.back());
        m.freeColliders.pop_back();
    } else {
        slot = m.colliders.size();
        m.colliders.emplace_back();
    }
    m.colliders[slot] = {};
    m.colliders[slot].collider = &c;
    c.world_ = this;
    c.slot_ = int(slot);
    m.List(std::uint32_t(slot));
}

void PhysicsWorld::NoteEnabled(Collider2D& c) { impl_->List(std::uint32_t(c.slot_)); }
void PhysicsWorld::NoteEnabled(Rigidbody2D& rb) { impl_->ListBody(std::uint32_t(rb.slot_)); }

void PhysicsWorld::Unregister(Collider2D& c) {
    Impl& m = *impl_;
    const auto slot = std::uint32_t(c.slot_);
    Impl::ColliderSlot& cs = m.colliders[slot];
    m.suppressEvents = true;
    m.DestroyFixture(cs);
    if (cs.ownBody) m.world->DestroyBody(cs.ownBody);
    m.changedSinceWorldStep = true;
    m.suppressEvents = false;
    if (cs.listed) m.inPlay.erase(std::lower_bound(m.inPlay.begin(), m.inPlay.end(), slot));
    cs = {};
    if (!m.delivering)
        std::erase_if(m.collisionEvents,
                      [slot](const Impl::CollisionEvent& e) { return e.a == slot || e.b == slot; });
    std::erase_if(m.droppedBegins, [slot](std::uint64_t k) {
        return std::uint32_t(k >> 32) == slot || std::uint32_t(k) == slot;
    });
    m.triggers.Forget(slot);
    m.pendingFreeColliders.push_back(int(slot));
    c.world_ = nullptr;
    c.slot_ = -1;
}

void PhysicsWorld::Register(Rigidbody2D& rb) {
    Impl& m = *impl_;
    std::size_t slot;
    if (!m.freeBodies.empty()) {
        slot = std::size_t(m.freeBodies.back());
        m.freeBodies.pop_back();
    } else {
        slot = m.bodies.size();
        m.bodies.emplace_back();
        // Every body may be in play at once: the list then never grows in a step.
        if (m.bodiesInPlay.capacity() < m.bodies.size()) m.bodiesInPlay.reserve(m.bodies.capacity());
    }
    const WorldPlacement w = rb.transform().placement();
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    const Vec2 p = w.position;
    const float a = w.angleDeg;
    def.position.Set(p.x, p.y);
    def.angle = a * kDegToRad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.linearVelocity.Set(rb.velocity_.x, rb.velocity_.y);
    def.angularVelocity = rb.angularVelocity_ * kDegToRad;
    def.enabled = rb.isActiveAndEnabled();
    Impl::BodySlot& bs = m.bodies[slot];
    bs = {};
    bs.rb = &rb;
    bs.body = m.Touch(m.world->CreateBody(&def));
    bs.enabled = def.enabled;
    bs.syncedPos = p;
    bs.syncedAngle = a;
    rb.world_ = this;
    rb.slot_ = int(slot);
    m.ownerIndexDirty = true;
    m.ApplyMass(bs);
    m.ListBody(std::uint32_t(slot));
    // Forces asked for before the body existed.
    if (rb.pendingImpulse_ != Vec2{})
        bs.body->ApplyLinearImpulseToCenter({rb.pendingImpulse_.x, rb.pendingImpulse_.y}, true);
    if (rb.pendingForce_ != Vec2{})
        bs.body->ApplyForceToCenter({rb.pendingForce_.x, rb.pendingForce_.y}, true);
    if (rb.pendingTorque_ != 0) bs.body->ApplyTorque(rb.pendingTorque_, true);
    if (rb.pendingAngularImpulse_ != 0) bs.body->ApplyAngularImpulse(rb.pendingAngularImpulse_, true);
    rb.pendingImpulse_ = rb.pendingForce_ = {};
    rb.pendingTorque_ = rb.pendingAngularImpulse_ = 0;
}

void PhysicsWorld::Unregister(Rigidbody2D& rb) {
    Impl& m = *impl_;
    Impl::BodySlot& bs = m.bodies[std::size_t(rb.slot_)];
    // The body takes its fixtures with it.
    for (auto& cs : m.colliders)
        if (cs.fixtureBody == bs.body) {
            cs.fixture = nullptr;
            cs.fixtureBody = nullptr;
        }
    m.suppressEvents = true;
    m.world->DestroyBody(bs.body);
    m.changedSinceWorldStep = true;
    m.suppressEvents = false;
    m.pendingFreeBodies.push_back(rb.slot_);
    if (bs.listed)
        m.bodiesInPlay.erase(
            std::lower_bound(m.bodiesInPlay.begin(), m.bodiesInPlay.end(), std::uint32_t(rb.slot_)));
    bs = {};
    m.ownerIndexDirty = true;
    rb.world_ = nullptr;
    rb.slot_ = -1;
}

}  // namespace eng
