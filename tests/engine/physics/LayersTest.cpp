#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace eng {
namespace {

using test::ContactLog;
using Lines = std::vector<std::string>;

constexpr int kPickups = 1;
constexpr int kCharacters = 2;

class Layers : public ::testing::Test {
protected:
    void Build(std::function<void(Scene&)> build) {
        scene_.reset();
        scene_ = std::make_unique<TestScene>(std::move(build));
    }
    Scene& scene() { return scene_->scene(); }
    PhysicsWorld& world() { return scene().GetSystem<PhysicsWorld>(); }
    GameObject& Get(const char* name) { return scene_->Get(name); }
    ContactLog& Log(const char* name) { return *Get(name).GetComponent<ContactLog>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world().FixedStep(0.02f);
    }

    std::unique_ptr<TestScene> scene_;
};

// A crate dropped on a floor: it rests there unless the matrix keeps their layers apart.
TEST_F(Layers, SolidsMeetOnlyWhereTheMatrixSays) {
    struct Case {
        const char* what;
        int crateLayer, floorLayer;
        bool separate;  // SetLayersCollide(crate, floor, false)
        bool rests;
    };
    const Case cases[] = {
        {"both on the default layer", 0, 0, false, true},
        {"different layers that collide", kPickups, 0, false, true},
        {"layers kept apart", kPickups, kCharacters, true, false},
        {"one layer kept off itself", kPickups, kPickups, true, false},
    };
    for (const Case& c : cases) {
        Build([&c](Scene& s) {
            if (c.separate) s.GetSystem<PhysicsWorld>().SetLayersCollide(c.crateLayer, c.floorLayer, false);
            // Keeping another pair apart must not change this one.
            s.GetSystem<PhysicsWorld>().SetLayersCollide(kCharacters, 5, false);
            GameObject& floor = s.CreateObject("Floor");
            floor.transform().SetPosition({0, -0.5f, 0});
            floor.AddComponent<BoxCollider2D>(Vec2{10, 1}).SetLayer(c.floorLayer);
            floor.AddComponent<ContactLog>();
            GameObject& crate = s.CreateObject("Crate");
            crate.transform().SetPosition({0, 1, 0});
            crate.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
            crate.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetLayer(c.crateLayer);
        });
        Steps(60);
        const float y = Get("Crate").transform().position().y;
        if (c.rests) {
            EXPECT_NEAR(y, 0.5f, 0.05f) << c.what;
            EXPECT_EQ(Log("Floor").lines, (Lines{"CollisionEnter:Crate"})) << c.what;
        } else {
            EXPECT_LT(y, -2.0f) << c.what;
            EXPECT_TRUE(Log("Floor").lines.empty()) << c.what;
        }
    }
}

// The pickup set-up: a coin whose solid part is on a layer kept off the knight's and whose
// trigger stays on the default layer. It lands on the ground, the knight walking into it hears
// the trigger, and it is not pushed; a trigger on a layer kept off his hears nothing.
TEST_F(Layers, TriggersObeyTheMatrixSoAPickupKeepsItsTriggerOnAMeetingLayer) {
    Build([](Scene& s) {
        s.GetSystem<PhysicsWorld>().SetLayersCollide(kPickups, kCharacters, false);
        GameObject& ground = s.CreateObject("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider2D>(Vec2{20, 1});
        GameObject& coin = s.CreateObject("Coin");
        coin.transform().SetPosition({0, 0.3f, 0});
        coin.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
        coin.AddComponent<CircleCollider2D>(0.3f).SetLayer(kPickups);
        coin.AddComponent<CircleCollider2D>(0.45f).SetTrigger(true);
        coin.AddComponent<ContactLog>();
        GameObject& ward = s.CreateObject("Ward");  // a trigger on the pickups' layer
        ward.transform().SetPosition({0, 1.5f, 0});
        auto& wardZone = ward.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        wardZone.SetTrigger(true);
        wardZone.SetLayer(kPickups);
        ward.AddComponent<ContactLog>();
        GameObject& knight = s.CreateObject("Knight");
        knight.transform().SetPosition({-3, 1, 0});
        knight.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
        knight.AddComponent<BoxCollider2D>(Vec2{1, 2}).SetLayer(kCharacters);
        knight.AddComponent<ContactLog>();
    });
    Steps(30);
    ASSERT_NEAR(Get("Coin").transform().position().y, 0.3f, 0.05f) << "the coin lands on the ground";
    // The knight walks right through the coin's place, by transform as the game moves him.
    for (int i = 0; i < 60; ++i) {
        Get("Knight").transform().Translate({0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(Log("Knight").Count("Enter:Coin"), 1);
    EXPECT_EQ(Log("Knight").Count("Exit:Coin"), 1);
    EXPECT_EQ(Log("Knight").Count("CollisionEnter:Coin"), 0);
    EXPECT_EQ(Log("Knight").Count("Enter:Ward"), 0);
    EXPECT_TRUE(Log("Ward").lines.empty());
    EXPECT_NEAR(Get("Coin").transform().position().x, 0.0f, 0.01f) << "not pushed";
}

// Changing the matrix or a collider's layer in play ends or starts contacts at the next step,
// solid and trigger alike, as if the colliders had parted or met.
TEST_F(Layers, ChangesDuringPlayEndAndStartContacts) {
    Build([](Scene& s) {
        GameObject& floor = s.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider2D>(Vec2{10, 1});
        GameObject& crate = s.CreateObject("Crate");
        crate.transform().SetPosition({0, 0.5f, 0});
        crate.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
        crate.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetLayer(kPickups);
        crate.AddComponent<ContactLog>();
        GameObject& zone = s.CreateObject("Zone");
        zone.transform().SetPosition({4, 0.5f, 0});
        zone.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
        zone.AddComponent<ContactLog>();
    });
    Steps(10);
    ASSERT_EQ(Log("Crate").lines, (Lines{"CollisionEnter:Floor"}));
    ASSERT_EQ(Log("Zone").lines.front(), "Enter:Floor");
    Log("Crate").lines.clear();
    Log("Zone").lines.clear();

    world().SetLayersCollide(kPickups, 0, false);
    EXPECT_FALSE(world().LayersCollide(0, kPickups));
    Steps(1);
    EXPECT_EQ(Log("Crate").lines, (Lines{"CollisionExit:Floor"}));
    Steps(15);
    EXPECT_LT(Get("Crate").transform().position().y, 0.3f) << "falls into the floor";

    // Back on its layer pair: pushed out of the floor and touching again.
    world().SetLayersCollide(kPickups, 0, true);
    Steps(30);
    EXPECT_EQ(Log("Crate").lines.back(), "CollisionEnter:Floor");

    // A collider moved to a layer kept off the other's leaves the trigger pair.
    world().SetLayersCollide(kCharacters, 0, false);
    Get("Zone").GetComponent<BoxCollider2D>()->SetLayer(kCharacters);
    Log("Zone").lines.clear();
    Steps(1);
    EXPECT_EQ(Log("Zone").lines, (Lines{"Exit:Floor"}));
    Get("Zone").GetComponent<BoxCollider2D>()->SetLayer(0);
    Steps(1);
    EXPECT_EQ(Log("Zone").lines.back(), "Enter:Floor");
}

TEST_F(Layers, OutOfRangeLayersAreWarnedAboutAndIgnored) {
    Build([](Scene& s) { s.CreateObject("Box").AddComponent<BoxCollider2D>(Vec2{1, 1}).SetLayer(3); });
    LogCapture log;
    auto& box = *Get("Box").GetComponent<BoxCollider2D>();
    for (int bad : {-1, 32, 1000}) {
        box.SetLayer(bad);
        EXPECT_EQ(box.layer(), 3) << bad;
        world().SetLayersCollide(bad, 0, false);
        EXPECT_FALSE(world().LayersCollide(bad, 0)) << bad;
    }
    EXPECT_EQ(log.lines().size(), 9u);
    EXPECT_NE(log.lines().front().find("out of range"), std::string::npos) << log.lines().front();
    // Nothing was changed by the bad calls; the matrix is symmetric.
    for (int a = 0; a < Collider2D::kLayerCount; ++a) EXPECT_TRUE(world().LayersCollide(a, 0)) << a;
    world().SetLayersCollide(31, 7, false);
    EXPECT_FALSE(world().LayersCollide(7, 31));
    EXPECT_TRUE(world().LayersCollide(31, 31));
}

}  // namespace
}  // namespace eng
