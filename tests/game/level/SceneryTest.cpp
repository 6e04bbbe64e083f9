// Birds crossing the sky, and the kingdom's gates and houses telling the menu where the
// knight stands.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/level/BirdController.h"
#include "game/level/GatesController.h"
#include "game/level/HouseController.h"
#include "game/level/PlaceReceiver.h"

using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using eng::Vec3;

namespace {

// Tests birds, gates and houses by placing them in tiny scenes and reading back the state they
// leave behind. For birds the tests follow position and direction frame by frame. For buildings,
// Kingdom sets up a trigger, a knight, an enemy and optionally a MenuDouble, which registers
// itself as PlaceReceiver::Current. Moving a figure and running a few frames lets physics notice
// the overlap; the building then switches its signs or doors, and the menu double records the
// place it was told. This helper supplies an animator controller with one state and one bool,
// enough to see what a building or bird sets.
std::shared_ptr<const eng::AnimatorController> Controller(const char* boolParam) {
    const std::string text =
        std::string(R"({"parameters": [{"name": ")") + boolParam +
        R"(", "type": "bool"}], "states": [{"name": "Idle", "length": 1, "loop": true}]})";
    auto r = eng::AnimatorController::Parse(text, "scenery.controller.json");
    EXPECT_TRUE(r.controller) << r.error;
    return r.controller;
}

TEST(BirdController, StartsFlyingAtARandomHeightAndTurnsAtEachEnd) {
    TestScene t([](Scene& s) {
        GameObject& o = s.CreateObject("Bird");
        // The height is replaced by a random one at the start, while z = 2 has to survive.
        o.transform().SetPosition({30, 100, 2});
        auto& bird = o.AddComponent<BirdController>();
        bird.anim = &o.AddComponent<eng::Animator>(Controller("isFlying"));
        bird.speed = 6;
    });
    auto& bird = t.Get<BirdController>();
    GameObject& o = t.Get("Bird");
    t.Frame();
    EXPECT_TRUE(bird.anim->GetBool("isFlying"));
    EXPECT_TRUE(bird.GetIsDesRight());
    const Vec3 p = o.transform().position();
    EXPECT_GE(p.y, BirdController::kMinHeight);
    EXPECT_LE(p.y, BirdController::kMaxHeight);
    EXPECT_EQ(p.z, 2);

    // At speed 6 this is 0.1 units a frame.
    const float step = 6.0f / 60;
    float turnedRightAt = 0, turnedLeftAt = 0;
    int turns = 0;
    // From x = 30 it is 5 units to the right end and 70 more to the left one, 12.5 s at speed 6,
    // so 20 s is ample for two turns.
    for (int frame = 0; frame < 60 * 20 && turns < 2; ++frame) {
        const bool before = bird.GetIsDesRight();
        t.Frame();
        if (bird.GetIsDesRight() != before) {
            (before ? turnedRightAt : turnedLeftAt) = o.transform().position().x;
            ++turns;
            EXPECT_EQ(o.transform().localScale().x > 0, bird.GetIsDesRight());
        }
    }
    ASSERT_EQ(turns, 2);
    // The turning frame already moves one step back.
    EXPECT_GE(turnedRightAt + step, 35 - 1e-3f);
    // Adding the step back recovers the point where the turn happened. A bird that reached 35.05
    // is seen at 34.95, and 34.95 + 0.1 lies between 35 and 35.1.
    EXPECT_LE(turnedRightAt + step, 35 + step + 1e-3f);
    EXPECT_LE(turnedLeftAt - step, -35 + 1e-3f);
    EXPECT_GE(turnedLeftAt - step, -35 - step - 1e-3f);
    // The height is drawn once, and turning does not draw it again.
    EXPECT_EQ(o.transform().position().y, p.y);
}

TEST(BirdController, ABirdFacingLeftStartsFlyingLeft) {
    TestScene t([](Scene& s) {
        GameObject& o = s.CreateObject("Bird");
        o.transform().SetLocalScale({-1, 1, 1});
        // No animator is added here, so flying must work without one. The negative x scale alone
        // sets the first direction.
        o.AddComponent<BirdController>().speed = 3;
    });
    t.RunFrames(60);  // Start and the first step share the first frame
    EXPECT_FALSE(t.Get<BirdController>().GetIsDesRight());
    // Sixty frames at speed 3 are one second, so the bird goes from 0 to -3, first frame included.
    EXPECT_NEAR(t.Get("Bird").transform().position().x, -3, 1e-3f);
}

// Stands in for the kingdom's main menu.
class MenuDouble : public eng::Component, public PlaceReceiver {
public:
    void Awake() override { Current = this; }
    void EnterPlace(const std::string& p) override {
        place = p;
        // The button is optional; it is hidden while the knight is at a place and comes back when
        // he leaves.
        if (btnDisable) btnDisable->SetActive(false);
    }
    void LeavePlace() override {
        place.clear();
        if (btnDisable) btnDisable->SetActive(true);
    }
    // Differs from the empty string that LeavePlace writes, so a test can tell a menu that was
    // never called from one that was cleared.
    std::string place = "unset";
    GameObject* btnDisable = nullptr;
};

// One kingdom building at x = 0 with a 2 x 2 trigger, the menu, the knight far to the right
// and a passing enemy.
struct Kingdom {
    // Owns the scene, so the three pointers below are valid only as long as this is.
    std::unique_ptr<TestScene> t;
    GameObject* knight = nullptr;
    GameObject* enemy = nullptr;
    MenuDouble* menu = nullptr;

    explicit Kingdom(std::function<void(Scene&, GameObject& building)> build, bool withMenu = true) {
        t = std::make_unique<TestScene>([=](Scene& s) {
            if (withMenu) {
                auto& m = s.CreateObject("MenuManager").AddComponent<MenuDouble>();
                m.btnDisable = &s.CreateObject("btnDisable");
            }
            GameObject& b = s.CreateObject("Building");
            // The trigger covers x from -1 to 1. The knight's box is 1 wide, so at 0.5 or -0.5 he
            // is well inside and at 10 or -10 well clear.
            b.AddComponent<eng::BoxCollider2D>(eng::Vec2{2, 2}).SetTrigger(true);
            build(s, b);
            GameObject& k = s.CreateObject("Knight");
            k.SetTag("Player");
            k.transform().SetPosition({10, 0, 0});
            k.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2});
            GameObject& e = s.CreateObject("Enemy");
            // Enemy and knight have boxes of the same size, so a building cannot tell them apart
            // by shape.
            e.SetTag("Enemy");
            e.transform().SetPosition({-10, 0, 0});
            e.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2});
        });
        knight = &t->Get("Knight");
        enemy = &t->Get("Enemy");
        menu = t->FindComponent<MenuDouble>();
        t->RunFrames(3);
    }
    void MoveTo(GameObject& who, float x) {
        // This is a jump, not a walk: nothing between the old and the new x is touched, and the
        // overlap is found at the next physics step.
        who.transform().SetPosition({x, 0, 0});
        t->RunFrames(3);  // at least one physics step
    }
    bool Shown(const char* name) const { return t->Get(name).activeSelf(); }
};

GameObject& Child(Scene& s, GameObject& parent, const char* name, bool active) {
    GameObject& o = s.CreateObject(name, &parent);
    o.SetActive(active);
    return o;
}

void BuildGate(Scene& s, GameObject& b) {
    auto& gate = b.AddComponent<GatesController>();
    gate.anim = &b.AddComponent<eng::Animator>(Controller("isOpen"));
    // Starts in the closed state, so each later check sees a real change and not a default.
    gate.signOpen = &Child(s, b, "signOpen", false);
    gate.signClose = &Child(s, b, "signClose", true);
    gate.place = "Battle";
}

void BuildHouse(Scene& s, GameObject& b) {
    auto& house = b.AddComponent<HouseController>();
    house.doorOpen = &Child(s, b, "doorOpen", false);
    house.doorClose = &Child(s, b, "doorClose", true);
    house.signOpen = &Child(s, b, "signOpen", false);
    house.signClose = &Child(s, b, "signClose", true);
    house.place = "Shop";
}

TEST(GatesController, TheKnightAtTheGateOpensItAndNamesThePlaceLeavingClosesAndClearsIt) {
    Kingdom k(BuildGate);
    auto* anim = k.t->Get("Building").GetComponent<eng::Animator>();
    EXPECT_EQ(k.menu->place, "unset");

    // The enemy stays at the gate for the rest of the test, so the knight's coming and going must
    // register even with another body inside the trigger.
    k.MoveTo(*k.enemy, 0);  // only the knight counts
    EXPECT_EQ(k.menu->place, "unset");
    EXPECT_TRUE(k.Shown("signClose"));

    k.MoveTo(*k.knight, 0.5f);
    EXPECT_EQ(k.menu->place, "Battle");
    EXPECT_FALSE(k.Shown("btnDisable"));
    EXPECT_TRUE(anim->GetBool("isOpen"));
    EXPECT_TRUE(k.Shown("signOpen"));
    EXPECT_FALSE(k.Shown("signClose"));

    k.MoveTo(*k.knight, 10);
    // Empty and no longer "unset" shows that LeavePlace was really called.
    EXPECT_EQ(k.menu->place, "");
    EXPECT_TRUE(k.Shown("btnDisable"));
    EXPECT_FALSE(anim->GetBool("isOpen"));
    EXPECT_FALSE(k.Shown("signOpen"));
    EXPECT_TRUE(k.Shown("signClose"));
}

TEST(HouseController, TheKnightAtTheHouseOpensDoorAndSignAndNamesThePlaceLeavingClosesAndClearsIt) {
    Kingdom k(BuildHouse);
    k.MoveTo(*k.enemy, 0);
    EXPECT_EQ(k.menu->place, "unset");
    EXPECT_TRUE(k.Shown("doorClose"));

    k.MoveTo(*k.knight, -0.5f);
    EXPECT_EQ(k.menu->place, "Shop");
    EXPECT_FALSE(k.Shown("btnDisable"));
    EXPECT_TRUE(k.Shown("doorOpen"));
    EXPECT_TRUE(k.Shown("signOpen"));
    EXPECT_FALSE(k.Shown("doorClose"));
    EXPECT_FALSE(k.Shown("signClose"));

    // He leaves on the left, the side opposite to the gate test, and the house must close just the
    // same.
    k.MoveTo(*k.knight, -10);
    EXPECT_EQ(k.menu->place, "");
    EXPECT_TRUE(k.Shown("btnDisable"));
    EXPECT_FALSE(k.Shown("doorOpen"));
    EXPECT_FALSE(k.Shown("signOpen"));
    EXPECT_TRUE(k.Shown("doorClose"));
    EXPECT_TRUE(k.Shown("signClose"));
}

TEST(GatesController, WithoutAMenuTheEntranceStillOpensAndCloses) {
    Kingdom k(BuildGate, /*withMenu=*/false);
    // Current is shared by all scenes, so this also makes sure that no menu from an earlier test
    // is left; otherwise the test would prove nothing.
    ASSERT_EQ(PlaceReceiver::Current, nullptr);
    k.MoveTo(*k.knight, 0);
    EXPECT_TRUE(k.Shown("signOpen"));
    k.MoveTo(*k.knight, 10);
    EXPECT_TRUE(k.Shown("signClose"));
}

TEST(PlaceReceiver, TheMenuIsForgottenWithItsScene) {
    {
        // The inner block destroys the scene before the last check. MenuDouble sets Current but
        // has no code that clears it, so the reset must happen without its help.
        Kingdom k(BuildGate);
        EXPECT_EQ(PlaceReceiver::Current, k.menu);
    }
    EXPECT_EQ(PlaceReceiver::Current, nullptr);
}

}  // namespace
