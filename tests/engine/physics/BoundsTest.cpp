#include <gtest/gtest.h>

#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"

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

}  // namespace
}  // namespace eng
