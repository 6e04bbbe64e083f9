// Parents, children, transforms through the parent chain, and lookups up the hierarchy.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"

using eng::GameObject;
using eng::Quat;
using eng::Scene;
using eng::TestScene;
using eng::Vec3;

namespace {

// Compares axis by axis with a small tolerance, because values that went through a rotation or a
// parent's scale carry float rounding. EXPECT_EQ is kept for results that must come out exact.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Hierarchy, ChildrenByIndexAndNameAndActivityThroughTheChain) {
    TestScene t([](Scene& s) {
        GameObject& root = s.CreateObject("tower");
        s.CreateObject("wheels", &root);
        GameObject& troopers = s.CreateObject("troopers", &root);
        s.CreateObject("trooper1", &troopers);
    });
    GameObject& root = t.Get("tower");
    ASSERT_EQ(root.childCount(), 2u);
    EXPECT_EQ(root.GetChild(1).name(), "troopers");
    EXPECT_EQ(root.FindChild("wheels"), &root.GetChild(0));
    EXPECT_EQ(root.FindChild("trooper1"), nullptr);  // direct children only
    GameObject& trooper = t.Get("trooper1");
    EXPECT_EQ(trooper.parent(), root.FindChild("troopers"));

    // Hiding the root leaves the trooper's own flag alone; only the answer through the chain
    // changes, two levels down.
    root.SetActive(false);
    EXPECT_TRUE(trooper.activeSelf());
    EXPECT_FALSE(trooper.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(trooper.activeInHierarchy());
    EXPECT_EQ(t.scene().RootObjects().size(), 1u);
}

TEST(Hierarchy, WorldValuesComeThroughAMovedRotatedMirroredParent) {
    TestScene t([](Scene& s) {
        GameObject& p = s.CreateObject("parent");
        p.transform().SetPosition({2, 1, 0});
        p.transform().SetLocalScale({-2, 1, 1});
        GameObject& c = s.CreateObject("child", &p);
        c.transform().SetLocalPosition({1, 0, 0});
    });
    GameObject& c = t.Get("child");
    // The parent's scale applies before its position: x is 1 * -2 + 2 = 0, y is 0 * 1 + 1 = 1.
    ExpectNear(c.transform().position(), {0, 1, 0});  // mirrored and doubled
    EXPECT_EQ(c.transform().lossyScale(), Vec3(-2, 1, 1));

    t.Get("parent").transform().SetRotation(Quat::Euler(0, 0, 90));
    ExpectNear(c.transform().position(), {2, -1, 0});  // (-2, 0) turned a quarter
    // Setting a world position has to undo the parent. The offset from (2, 1) is (3, 4), turned
    // back a quarter it is (4, -3), and divided by the scale (-2, 1) the local position becomes
    // (-2, -3).
    c.transform().SetPosition({5, 5, 0});
    ExpectNear(c.transform().position(), {5, 5, 0});

    c.transform().Translate({1, 0, 0});  // world axes, whatever the parent does
    ExpectNear(c.transform().position(), {6, 5, 0});
}

TEST(Hierarchy, DetachKeepsWorldPositionRotationAndScale) {
    TestScene t([](Scene& s) {
        GameObject& tower = s.CreateObject("tower");
        tower.transform().SetPosition({-6.6f, 0.5f, 0});
        tower.transform().SetLocalScale({-1, 1, 1});
        GameObject& trooper = s.CreateObject("trooper", &tower);
        trooper.transform().SetLocalPosition({0.4f, 2.0f, 0});
        trooper.transform().SetLocalRotation(Quat::Euler(0, 0, 30));
    });
    GameObject& trooper = t.Get("trooper");
    // Taken before the detach, so the checks below compare with what the trooper had under the
    // tower. Its x is -6.6 - 0.4 = -7.0, as the tower mirrors the local 0.4.
    const Vec3 world = trooper.transform().position();
    const float angle = trooper.transform().rotation().EulerZ();
    ExpectNear(world, {-7.0f, 2.5f, 0});

    trooper.DetachFromParent();
    EXPECT_EQ(trooper.parent(), nullptr);
    EXPECT_EQ(t.Get("tower").childCount(), 0u);
    ExpectNear(trooper.transform().position(), world);
    ExpectNear(trooper.transform().localPosition(), world);
    EXPECT_NEAR(trooper.transform().rotation().EulerZ(), angle, 1e-3f);
    // The tower's mirroring moves into the trooper's own scale, 1 * -1 = -1, since no parent is
    // left to supply it.
    EXPECT_EQ(trooper.transform().localScale(), Vec3(-1, 1, 1));  // still facing the same way

    // Moving the old parent no longer moves it.
    t.Get("tower").transform().Translate({3, 0, 0});
    ExpectNear(trooper.transform().position(), world);

    // Parenting without keepWorld keeps the local values instead.
    trooper.SetParent(&t.Get("tower"), false);
    // The local values are still the world ones from the detach, (-7, 2.5), and are now read
    // inside the tower.
    ExpectNear(trooper.transform().localPosition(), world);
    // The tower stands at -6.6 + 3 = -3.6 and mirrors x, so the local -7 counts as +7 and the
    // trooper ends at (3.4, 3).
    ExpectNear(trooper.transform().position(), Vec3(-3.6f, 0.5f, 0) + Vec3(7.0f, 2.5f, 0));
}

TEST(Hierarchy, ActivityFollowsReparentingAndNestedHiding) {
    TestScene t([](Scene& s) {
        GameObject& shown = s.CreateObject("shown");
        s.CreateObject("hidden").SetActive(false);
        GameObject& arm = s.CreateObject("arm", &shown);
        s.CreateObject("hand", &arm).AddComponent<eng::Component>();
    });
    GameObject &shown = t.Get("shown"), &hidden = t.Get("hidden"), &arm = t.Get("arm"), &hand = t.Get("hand");
    // The same component is asked throughout: isActiveAndEnabled must follow its object's place in
    // the tree although the component itself is never switched.
    const eng::Component& grip = *hand.components()[0];
    EXPECT_TRUE(hand.activeInHierarchy());
    EXPECT_TRUE(grip.isActiveAndEnabled());

    arm.SetParent(&hidden);  // under a hidden parent: hidden with it
    EXPECT_FALSE(arm.activeInHierarchy());
    EXPECT_FALSE(hand.activeInHierarchy());
    EXPECT_FALSE(grip.isActiveAndEnabled());
    hand.SetActive(false);  // its own flag, while already hidden
    arm.SetParent(&shown);
    EXPECT_TRUE(arm.activeInHierarchy());
    EXPECT_FALSE(hand.activeInHierarchy()) << "its own flag still hides it";
    shown.SetActive(false);
    // The order matters: the hand's own flag comes back while shown is off, so only the ancestor
    // still hides it, and showing that one is enough to bring it back.
    hand.SetActive(true);
    EXPECT_FALSE(hand.activeInHierarchy()) << "an ancestor hides it";
    shown.SetActive(true);
    EXPECT_TRUE(hand.activeInHierarchy());
    EXPECT_TRUE(grip.isActiveAndEnabled());
    // The hand stays a child of the arm, so it leaves with it and hiding the old ancestor no
    // longer reaches it.
    arm.DetachFromParent();
    shown.SetActive(false);
    EXPECT_TRUE(hand.activeInHierarchy()) << "no longer below it";
}

// The placement is kept between asks: every change up the chain, a reparenting included, must
// show in the next one, even to a parent whose values were set long before.
TEST(Hierarchy, PlacementFollowsEveryChangeUpTheChain) {
    TestScene t([](Scene& s) {
        GameObject& left = s.CreateObject("left");
        left.transform().SetPosition({-5, 0, 0});
        GameObject& right = s.CreateObject("right");
        right.transform().SetPosition({5, 0, 0});
        right.transform().SetLocalScale({-1, 1, 1});
        GameObject& arm = s.CreateObject("arm", &left);
        arm.transform().SetLocalPosition({1, 0, 0});
        s.CreateObject("hand", &arm).transform().SetLocalPosition({0, 2, 0});
        // Five steps of 0.5 put left at (-5, 2.5), so the hand starts at (-5 + 1 + 0, 2.5 + 0 + 2)
        // = (-4, 4.5).
        for (int i = 0; i < 5; ++i) left.transform().Translate({0, 0.5f, 0});  // left changed last
    });
    eng::Transform& hand = t.Get("hand").transform();
    // The hand is held by reference and its placement fetched on each call, so every step checks a
    // fresh answer. position() is checked too, as both ways of asking must agree.
    auto expectAt = [&hand](eng::Vec2 p, float scaleX, float angle, const char* what) {
        const eng::WorldPlacement w = hand.placement();
        EXPECT_NEAR(w.position.x, p.x, 1e-5f) << what;
        EXPECT_NEAR(w.position.y, p.y, 1e-5f) << what;
        EXPECT_NEAR(w.scale.x, scaleX, 1e-5f) << what;
        EXPECT_NEAR(w.angleDeg, angle, 1e-3f) << what;
        EXPECT_NEAR(hand.position().x, p.x, 1e-5f) << what;  // as TransformPoint has it
    };
    expectAt({-4, 4.5f}, 1, 0, "built");
    // Nothing changed since the last ask, so the kept placement must give the same answer.
    expectAt({-4, 4.5f}, 1, 0, "asked again");
    t.Get("left").transform().Translate({1, 0, 0});
    expectAt({-3, 4.5f}, 1, 0, "grandparent moved");
    t.Get("arm").transform().SetLocalRotation(Quat::Euler(0, 0, 90));
    // The hand's local (0, 2) turns into (-2, 0) and is added to the arm's place at (-3, 2.5).
    expectAt({-5, 2.5f}, 1, 90, "parent turned");
    t.Get("arm").SetParent(&t.Get("right"), false);  // right's values are older than left's
    // The arm lands at 5 - 1 = 4. The hand's turned offset (-2, 0) is mirrored to (2, 0), giving x
    // = 6, and mirroring also flips the sign of the angle.
    expectAt({6, 0}, -1, -90, "moved under a mirrored parent");
    t.Get("right").SetParent(&t.Get("left"), false);
    // right keeps its local (5, 0) and now stands at (-4 + 5, 2.5) = (1, 2.5). The hand is still 1
    // to the right of it, at (2, 2.5).
    expectAt({2, 2.5f}, -1, -90, "its new parent moved under another");
}

TEST(Math, EulerLerpAndRotation) {
    EXPECT_EQ(Quat::Identity() * Vec3(1, 2, 3), Vec3(1, 2, 3));
    const Quat q = Quat::Euler(0, 0, 90);
    ExpectNear(q * Vec3(1, 0, 0), {0, 1, 0});
    EXPECT_NEAR(q.EulerZ(), 90, 1e-4f);
    EXPECT_NEAR(Quat::Euler(0, 0, -135).EulerZ(), -135, 1e-3f);
    // A half turn reads as +180, not -180.
    EXPECT_NEAR(Quat::Euler(0, 0, 180).EulerZ(), 180, 1e-3f);
    ExpectNear((q * q.Inverse()) * Vec3(3, 4, 0), {3, 4, 0});

    ExpectNear(Vec3::Lerp({0, 0, 0}, {10, -4, 2}, 0.25f), {2.5f, -1, 0.5f});
    EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, 2.0f), Vec3(10, 0, 0));  // clamped
    EXPECT_EQ(Vec3::Lerp({0, 0, 0}, {10, 0, 0}, -1.0f), Vec3(0, 0, 0));
}

// A coin spinning a few degrees every frame for a long level ends where the sum says, with a
// unit rotation; children turn with it.
TEST(Hierarchy, RotateAddsAboutZWithoutDrift) {
    TestScene t([](Scene& s) {
        GameObject& coin = s.CreateObject("coin");
        s.CreateObject("shine", &coin).transform().SetLocalPosition({1, 0, 0});
    });
    eng::Transform& coin = t.Get("coin").transform();
    coin.Rotate(90);
    EXPECT_NEAR(coin.rotation().EulerZ(), 90, 1e-4f);
    ExpectNear(t.Get("shine").transform().position(), {0, 1, 0});
    coin.Rotate(-135);
    EXPECT_NEAR(coin.rotation().EulerZ(), -45, 1e-4f);
    const std::uint64_t stamp = coin.changeStamp();
    coin.Rotate(0);
    // Turning by zero must not count as a change, so the stamp stays as it was.
    EXPECT_EQ(coin.changeStamp(), stamp);

    // The coin still stands at -45 degrees from the steps above, which would shift the final sum.
    coin.SetLocalRotation(Quat::Identity());
    for (int i = 0; i < 60 * 600; ++i) coin.Rotate(7.3f);  // ten minutes at 60 frames a second
    const Quat q = coin.localRotation();
    // Rounding could slowly stretch or shrink the quaternion over 36000 turns, and it would then
    // no longer be a pure rotation.
    EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
    // Exact on purpose: turning about Z must leave x and y untouched, not merely small.
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    // 36000 * 7.3 = 262800 degrees = 730 whole turns.
    EXPECT_NEAR(coin.rotation().EulerZ(), 0.0f, 0.5f);
    // A quaternion of length zero has no direction to scale up, so the result is the identity
    // instead of a division by zero.
    EXPECT_EQ(Quat(0, 0, 0, 0).Normalized(), Quat::Identity());
}

// Empty types are enough here, since the lookups go by type alone.
struct SiegeTower : eng::Component {};
struct Enemy : eng::Component {};
struct Part : eng::Component {};

TEST(Hierarchy, ComponentLookupOnAncestorsTriesTypesInTheGivenOrder) {
    TestScene t([](Scene& s) {
        GameObject& tower = s.CreateObject("tower");
        tower.AddComponent<SiegeTower>();
        GameObject& trooper = s.CreateObject("trooper", &tower);
        trooper.AddComponent<Enemy>();
        s.CreateObject("hitbox", &trooper).AddComponent<Part>();
    });
    GameObject& hitbox = t.Get("hitbox");
    // Neither the hitbox nor the trooper has a SiegeTower, so the search must climb two levels.
    EXPECT_EQ(hitbox.GetComponentInParent<SiegeTower>(), t.Get("tower").GetComponent<SiegeTower>());
    // Enemy is asked first, so the nearer trooper wins over the tower...
    EXPECT_EQ((hitbox.GetFirstComponentInParent<Enemy, SiegeTower>()),
              t.Get("trooper").GetComponent<Enemy>());
    // ...and with the tower first, the tower wins although it is further up.
    EXPECT_EQ((hitbox.GetFirstComponentInParent<SiegeTower, Enemy>()),
              t.Get("tower").GetComponent<SiegeTower>());
    // The trooper below has an Enemy, but a lookup on parents never goes down to it.
    EXPECT_EQ((t.Get("tower").GetFirstComponentInParent<Enemy>()), nullptr);
    EXPECT_EQ(t.Get("tower").GetComponentInChildren<Part>(), hitbox.GetComponent<Part>());
    EXPECT_EQ(t.scene().FindComponent<Enemy>(), t.Get("trooper").GetComponent<Enemy>());
}

}  // namespace
