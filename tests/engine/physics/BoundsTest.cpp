#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteDraw.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace eng {
namespace {

void ExpectVec(Vec2 got, Vec2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

// A 2x1 box offset by (0.5, 0) on an object at (10, 5): bounds (9.5, 4.5) to (11.5, 5.5).
TEST(ColliderBounds, ClosestPointOfTheBoundingBox) {
    TestScene t([](Scene& s) {
        GameObject& o = s.CreateObject("Tower");
        o.transform().SetPosition({10, 5, 0});
        o.AddComponent<BoxCollider2D>(Vec2{2, 1}, Vec2{0.5f, 0});
    });
    const auto& c = *t.Get("Tower").GetComponent<BoxCollider2D>();
    ExpectVec(c.bounds().min, {9.5f, 4.5f}, "min");
    ExpectVec(c.bounds().max, {11.5f, 5.5f}, "max");
    struct Case {
        const char* what;
        Vec2 from, closest;
    };
    const Case cases[] = {
        {"inside: the point itself", {10.2f, 5.1f}, {10.2f, 5.1f}},
        {"left side", {0, 5.2f}, {9.5f, 5.2f}},
        {"right side", {20, 4.8f}, {11.5f, 4.8f}},
        {"above", {10.7f, 9}, {10.7f, 5.5f}},
        {"below", {11, -3}, {11, 4.5f}},
        {"lower-left corner", {0, 0}, {9.5f, 4.5f}},
        {"upper-right corner", {30, 30}, {11.5f, 5.5f}},
        {"on the edge", {9.5f, 5}, {9.5f, 5}},
    };
    for (const Case& k : cases) ExpectVec(c.ClosestPoint(k.from), k.closest, k.what);
    ExpectVec(c.ClosestPoint(Vec3{0, 0, 7}), {9.5f, 4.5f}, "z ignored");
}

TEST(ColliderBounds, FollowsScaleMirroringRotationAndParents) {
    TestScene t([](Scene& s) {
        // Mirrored and doubled in x: the offset flips to the left, the box widens.
        GameObject& m = s.CreateObject("Mirrored");
        m.transform().SetPosition({10, 5, 0});
        m.transform().SetLocalScale({-2, 1, 1});
        m.AddComponent<BoxCollider2D>(Vec2{2, 1}, Vec2{0.5f, 0});
        // A child under a mirrored, half-size parent.
        GameObject& parent = s.CreateObject("Enemy");
        parent.transform().SetPosition({-4, 0, 0});
        parent.transform().SetLocalScale({-0.5f, 0.5f, 1});
        GameObject& child = s.CreateObject("Hit", &parent);
        child.transform().SetLocalPosition({2, 2, 0});
        child.AddComponent<BoxCollider2D>(Vec2{2, 2}, Vec2{1, 0});
        // Quarter turn: width and height swap.
        GameObject& r = s.CreateObject("Turned");
        r.transform().SetRotation(Quat::Euler(0, 0, 90));
        r.AddComponent<BoxCollider2D>(Vec2{4, 1});
        // Circle under a non-uniform scale keeps the larger factor.
        GameObject& c = s.CreateObject("Ball");
        c.transform().SetPosition({1, 1, 0});
        c.transform().SetLocalScale({1, -3, 1});
        c.AddComponent<CircleCollider2D>(0.5f, Vec2{0, 1});
    });
    struct Case {
        const char* object;
        Vec2 min, max;
    };
    const Case cases[] = {
        {"Mirrored", {7, 4.5f}, {11, 5.5f}},
        // Child at world (-4 - 1, 1); scale (-0.5, 0.5); offset 1 -> -0.5 in x; size 1x1.
        {"Hit", {-6, 0.5f}, {-5, 1.5f}},
        {"Turned", {-0.5f, -2}, {0.5f, 2}},
        // Offset (0, 1) scaled to (0, -3); radius 0.5 * 3.
        {"Ball", {-0.5f, -3.5f}, {2.5f, -0.5f}},
    };
    for (const Case& k : cases) {
        const Bounds2D b = t.Get(k.object).GetComponent<Collider2D>()->bounds();
        ExpectVec(b.min, k.min, std::string(k.object) + " min");
        ExpectVec(b.max, k.max, std::string(k.object) + " max");
    }
    // Mirrored object: the point beyond its right side lands on x = 11.
    ExpectVec(t.Get("Mirrored").GetComponent<Collider2D>()->ClosestPoint(Vec2{12, 5}), {11, 5},
              "mirrored right");
}

struct Link {
    Vec3 position;
    float turnDeg;
    Vec3 scale;
};

// Builds link0 > link1 > ... and returns the last one.
GameObject& BuildChain(Scene& s, const std::vector<Link>& chain) {
    GameObject* parent = nullptr;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        GameObject& o = s.CreateObject("link" + std::to_string(i), parent);
        o.transform().SetLocalPosition(chain[i].position);
        o.transform().SetLocalRotation(Quat::Euler(0, 0, chain[i].turnDeg));
        o.transform().SetLocalScale(chain[i].scale);
        parent = &o;
    }
    return *parent;
}

// A blade on a turned arm of a mirrored body: its box must cover exactly the points the chain
// maps its local box to, the ones its sprite is drawn over, whatever mirrors and turns lie above.
TEST(ColliderBounds, ShapeFollowsTheChainAsItsSpriteDoes) {
    struct Case {
        const char* what;
        std::vector<Link> chain;
    };
    const Case cases[] = {
        {"mirrored parent, unturned child", {{{0, 0, 0}, 0, {-0.6f, 0.6f, 1}}, {{1, 0.5f, 0}, 0, {1, 1, 1}}}},
        {"mirrored parent, turned child", {{{-8, 0, 0}, 0, {-0.6f, 0.6f, 1}}, {{1, 0.5f, 0}, 40, {1, 1, 1}}}},
        {"mirrored body, turned arm, turned hand",
         {{{5, -3, 0}, 0, {-0.6f, 0.6f, 1}}, {{0.2f, 1, 0}, -70, {1, 1, 1}}, {{0.8f, 0, 0}, 25, {1, 1, 1}}}},
        {"turned and mirrored parent, turned child",
         {{{0, 0, 0}, 20, {-2, 2, 1}}, {{1, 1, 0}, 30, {1, 1, 1}}}},
        {"mirrored twice",
         {{{0, 0, 0}, 0, {-1, 1, 1}}, {{1, 0, 0}, 15, {-1, 1, 1}}, {{0, 1, 0}, 30, {1, 1, 1}}}},
        {"unmirrored turned chain", {{{3, 0, 0}, 35, {0.5f, 0.5f, 1}}, {{1, 0, 0}, 50, {1, 1, 1}}}},
    };
    const Vec2 size{0.6f, 1.5f}, offset{0.1f, 0.6f};
    for (const Case& c : cases) {
        TestScene t([&](Scene& s) {
            BuildChain(s, c.chain).AddComponent<BoxCollider2D>(size, offset).SetTrigger(true);
        });
        const Transform& tr = t.Get("link" + std::to_string(c.chain.size() - 1)).transform();
        const ColliderShape shape = tr.gameObject().GetComponent<Collider2D>()->worldShape();
        const Vec3 centre = tr.TransformPoint({offset.x, offset.y, 0});
        ExpectVec(shape.center, centre.xy(), std::string(c.what) + ": centre");
        // Every corner of the local box lands on a corner of the world box.
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                const Vec2 corner =
                    tr.TransformPoint({offset.x + sx * size.x, offset.y + sy * size.y, 0}).xy();
                const Vec2 d = corner - shape.center;
                const float u = d.x * shape.cosA + d.y * shape.sinA, v = -d.x * shape.sinA + d.y * shape.cosA;
                EXPECT_NEAR(std::fabs(u), shape.halfExtents.x, 1e-4f) << c.what;
                EXPECT_NEAR(std::fabs(v), shape.halfExtents.y, 1e-4f) << c.what;
            }
        // And the sprite of the same object is drawn from the same placement.
        const SpritePlacement sprite = PlaceSprite(tr);
        const WorldPlacement placed = tr.placement();
        ExpectVec(sprite.position, placed.position, std::string(c.what) + ": sprite");
        EXPECT_NEAR(sprite.angleDeg, placed.angleDeg, 1e-4f) << c.what;
    }
}

// The contacts come from the same shape: a blade held out in front of a mirrored body, on a
// turned arm, touches what stands there and not what stands behind.
TEST(ColliderBounds, MirroredBladeTouchesWhatItsArtReaches) {
    TestScene t([](Scene& s) {
        // The body faces left at a positive scale; mirrored it faces right, toward +x.
        GameObject& body = s.CreateObject("Body");
        body.transform().SetPosition({0, 0, 0});
        body.transform().SetLocalScale({-0.6f, 0.6f, 1});
        GameObject& arm = s.CreateObject("Arm", &body);
        arm.transform().SetLocalPosition({-0.5f, 1, 0});
        arm.transform().SetLocalRotation(Quat::Euler(0, 0, 90));  // pointing forward (-x locally)
        arm.AddComponent<BoxCollider2D>(Vec2{0.4f, 2}, Vec2{0, 1}).SetTrigger(true);
        arm.AddComponent<test::ContactLog>();
        for (float x : {1.3f, -1.3f}) {
            GameObject& o = s.CreateObject(x > 0 ? "Ahead" : "Behind");
            o.transform().SetPosition({x, 0.6f, 0});
            o.AddComponent<BoxCollider2D>(Vec2{0.4f, 0.4f}).SetTrigger(true);
        }
    });
    t.RunFrames(3);
    const auto& log = t.Get("Arm").GetComponent<test::ContactLog>()->lines;
    EXPECT_EQ(t.Get("Arm").GetComponent<test::ContactLog>()->Count("Enter:Ahead"), 1);
    EXPECT_EQ(t.Get("Arm").GetComponent<test::ContactLog>()->Count("Enter:Behind"), 0) << log.size();
}

// A falling plank below a mirrored tower: physics and the picture agree on its turn, so it
// spins the way it was set spinning on screen and its box stays on its art.
TEST(ColliderBounds, BodyBelowAMirroredParentTurnsAsDrawn) {
    TestScene t([](Scene& s) {
        GameObject& tower = s.CreateObject("Tower");
        tower.transform().SetLocalScale({-0.6f, 0.6f, 1});
        GameObject& plank = s.CreateObject("Plank", &tower);
        plank.transform().SetLocalPosition({1, 2, 0});
        plank.transform().SetLocalRotation(Quat::Euler(0, 0, 30));
        auto& body = plank.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetAngularVelocity(90);
        plank.AddComponent<BoxCollider2D>(Vec2{2, 0.3f}, Vec2{0.5f, 0});
    });
    const Transform& tr = t.Get("Plank").transform();
    const float before = tr.placement().angleDeg;
    EXPECT_NEAR(before, -30, 1e-3f);
    t.RunSeconds(0.5f);
    const float after = tr.placement().angleDeg;
    EXPECT_NEAR(after - before, 45, 3) << "counter-clockwise on screen, as its angular velocity says";
    const ColliderShape shape = tr.gameObject().GetComponent<Collider2D>()->worldShape();
    ExpectVec(shape.center, tr.TransformPoint({0.5f, 0, 0}).xy(), "box on the art");
}

}  // namespace
}  // namespace eng
