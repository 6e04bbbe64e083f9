#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// Two objects moved only by their transforms; the physics step is driven by hand so each
// step is one sample of the overlap.
class TriggerContacts : public ::testing::Test {
protected:
    void Build(std::function<void(Scene&)> build) {
        scene_.reset();  // one TestScene at a time
        scene_ = std::make_unique<TestScene>(std::move(build));
    }
    Scene& scene() { return scene_->scene(); }
    GameObject& Get(const char* name) { return scene_->Get(name); }
    ContactLog& Log(const char* name) { return *Get(name).GetComponent<ContactLog>(); }
    void Step() { scene().GetSystem<PhysicsWorld>().FixedStep(0.02f); }

    std::unique_ptr<TestScene> scene_;
};

// A 1-wide trigger box sweeping in steps of 0.5 across a trigger circle of radius 0.5: the
// shapes overlap (touching included) for x in [-1, 1].
TEST_F(TriggerContacts, BeginContinueEndBetweenTwoTransformMovedObjects) {
    Build([](Scene& s) {
        GameObject& a = s.CreateObject("Blade");
        a.transform().SetPosition({-3, 0, 0});
        a.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
        a.AddComponent<ContactLog>();
        GameObject& b = s.CreateObject("Target");
        b.AddComponent<CircleCollider2D>(0.5f).SetTrigger(true);
        b.AddComponent<ContactLog>();
    });
    // What each side hears on each step, for blade positions -2.5, -2, ... 2.
    Lines blade, target;
    for (int i = 0; i < 10; ++i) {
        Log("Blade").lines.clear();
        Log("Target").lines.clear();
        Get("Blade").transform().Translate({0.5f, 0, 0});
        Step();
        auto one = [](const Lines& l) {
            return l.empty() ? std::string("-") : l.size() == 1 ? l[0] : "many";
        };
        blade.push_back(one(Log("Blade").lines));
        target.push_back(one(Log("Target").lines));
    }
    EXPECT_EQ(blade, (Lines{"-", "-", "-", "Enter:Target", "Stay:Target", "Stay:Target", "Stay:Target",
                            "Stay:Target", "Exit:Target", "-"}));
    EXPECT_EQ(target, (Lines{"-", "-", "-", "Enter:Blade", "Stay:Blade", "Stay:Blade", "Stay:Blade",
                             "Stay:Blade", "Exit:Blade", "-"}));
    EXPECT_EQ(scene().GetSystem<PhysicsWorld>().triggerPairCount(), 0u);
}

// Step by step: which event arrives on which step.
TEST_F(TriggerContacts, EventsArriveOnTheStepOfTheChange) {
    Build([](Scene& s) {
        GameObject& a = s.CreateObject("Arrow");
        a.transform().SetPosition({-2, 0, 0});
        a.AddComponent<BoxCollider2D>(Vec2{1, 0.2f}).SetTrigger(true);
        a.AddComponent<ContactLog>();
        GameObject& b = s.CreateObject("Castle");
        b.SetTag("Castle");
        b.AddComponent<BoxCollider2D>(Vec2{1, 2});
        b.AddComponent<ContactLog>();
    });
    struct Case {
        float x;
        Lines arrowHears;
    };
    const Case steps[] = {
        {-2.0f, {}},
        {-0.5f, {"Enter:Castle"}},
        {0.0f, {"Stay:Castle"}},
        {0.9f, {"Stay:Castle"}},
        {1.5f, {"Exit:Castle"}},
        {1.5f, {}},
        {0.0f, {"Enter:Castle"}},
    };
    for (const Case& c : steps) {
        Log("Arrow").lines.clear();
        Get("Arrow").transform().SetPosition({c.x, 0, 0});
        Step();
        EXPECT_EQ(Log("Arrow").lines, c.arrowHears) << "at x = " << c.x;
    }
}

// The Box2D blind spot: neither side dynamic. Kinematic trigger against a kinematic body, and
// a trigger with no body against a static collider, all moved by transform.
TEST_F(TriggerContacts, MovingTriggerAgainstStaticAndKinematicColliders) {
    Build([](Scene& s) {
        GameObject& sword = s.CreateObject("Sword");
        sword.transform().SetPosition({-5, 0, 0});
        sword.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        sword.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}).SetTrigger(true);
        sword.AddComponent<ContactLog>();
        GameObject& wall = s.CreateObject("Wall");
        wall.transform().SetPosition({0, 0, 0});
        wall.AddComponent<Rigidbody2D>(RigidbodyType2D::Static);
        wall.AddComponent<BoxCollider2D>(Vec2{1, 1});
        wall.AddComponent<ContactLog>();
        GameObject& enemy = s.CreateObject("Enemy");
        enemy.transform().SetPosition({3, 0, 0});
        enemy.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
        enemy.AddComponent<CircleCollider2D>(0.5f);
        enemy.AddComponent<ContactLog>();
    });
    for (int i = 0; i < 50; ++i) {
        Get("Sword").transform().Translate({0.2f, 0, 0});
        Step();
    }
    for (const char* who : {"Wall", "Enemy"}) {
        EXPECT_EQ(Log(who).Count("Enter:Sword"), 1) << who;
        EXPECT_EQ(Log(who).Count("Exit:Sword"), 1) << who;
        EXPECT_GT(Log(who).Count("Stay:Sword"), 0) << who;
    }
    EXPECT_EQ(Log("Sword").Count("Enter:Wall"), 1);
    EXPECT_EQ(Log("Sword").Count("Enter:Enemy"), 1);
    // Solids against each other give no trigger events.
    EXPECT_EQ(Log("Wall").Count("Enter:Enemy"), 0);
}

TEST_F(TriggerContacts, DisabledTriggerBeginsNothingAndSwitchingEndsAndRestarts) {
    Build([](Scene& s) {
        GameObject& ball = s.CreateObject("Ball");
        auto& c = ball.AddComponent<CircleCollider2D>(0.5f);
        c.SetTrigger(true);
        c.SetEnabled(false);
        ball.AddComponent<ContactLog>();
        GameObject& enemy = s.CreateObject("Enemy");
        enemy.AddComponent<BoxCollider2D>(Vec2{1, 1});
        enemy.AddComponent<ContactLog>();
    });
    auto& ball = *Get("Ball").GetComponent<CircleCollider2D>();
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_TRUE(Log("Ball").lines.empty());
    EXPECT_TRUE(Log("Enemy").lines.empty());

    ball.SetEnabled(true);
    Step();
    EXPECT_EQ(Log("Enemy").lines, (Lines{"Enter:Ball"}));
    ball.SetEnabled(false);
    Step();
    // The switched-off side still hears the end: its other components are active.
    EXPECT_EQ(Log("Enemy").lines, (Lines{"Enter:Ball", "Exit:Ball"}));
    EXPECT_EQ(Log("Ball").lines, (Lines{"Enter:Enemy", "Exit:Enemy"}));
    Step();
    ball.SetEnabled(true);
    Step();
    EXPECT_EQ(Log("Enemy").lines.back(), "Enter:Ball");
}

TEST_F(TriggerContacts, HidingAnObjectEndsItsOverlapsForTheOtherSide) {
    Build([](Scene& s) {
        GameObject& coin = s.CreateObject("Coin");
        coin.AddComponent<CircleCollider2D>(0.3f).SetTrigger(true);
        coin.AddComponent<ContactLog>();
        GameObject& knight = s.CreateObject("Knight");
        knight.AddComponent<BoxCollider2D>(Vec2{1, 2});
        knight.AddComponent<ContactLog>();
    });
    Step();
    Get("Coin").SetActive(false);
    Step();
    Step();
    EXPECT_EQ(Log("Knight").lines, (Lines{"Enter:Coin", "Exit:Coin"}));
    // A hidden object's components hear nothing.
    EXPECT_EQ(Log("Coin").lines, (Lines{"Enter:Knight"}));
    Get("Coin").SetActive(true);
    Step();
    EXPECT_EQ(Log("Knight").lines.back(), "Enter:Coin");
}

// Each way a trigger or a solid collider can leave play and come back: its pair ends while it is
// out, however long, and begins again once it is back, on the step after.
TEST_F(TriggerContacts, CollidersComeBackIntoPlayHoweverTheyLeftIt) {
    struct Way {
        const char* name;
        std::function<void(GameObject& ball, GameObject& holder, GameObject& shelf, bool on)> set;
    };
    const Way ways[] = {
        {"collider disabled", [](GameObject& b, GameObject&, GameObject&,
                                 bool on) { b.GetComponent<Collider2D>()->SetEnabled(on); }},
        {"object hidden", [](GameObject& b, GameObject&, GameObject&, bool on) { b.SetActive(on); }},
        {"parent hidden", [](GameObject&, GameObject& h, GameObject&, bool on) { h.SetActive(on); }},
        {"moved below a hidden object",
         [](GameObject& b, GameObject& h, GameObject& shelf, bool on) { b.SetParent(on ? &h : &shelf); }},
    };
    for (const bool trigger : {true, false})
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (trigger ? ", trigger" : ", solid"));
            Build([trigger](Scene& s) {
                GameObject& shelf = s.CreateObject("Shelf");
                shelf.SetActive(false);
                GameObject& holder = s.CreateObject("Holder");
                GameObject& ball = s.CreateObject("Ball", &holder);
                ball.AddComponent<CircleCollider2D>(0.5f).SetTrigger(trigger);
                ball.AddComponent<ContactLog>();
                // A kinematic body against the solid ball, a trigger zone against the trigger.
                GameObject& zone = s.CreateObject("Zone");
                zone.transform().SetPosition({0.5f, 0, 0});
                if (!trigger) zone.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
                zone.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
                zone.AddComponent<ContactLog>();
            });
            GameObject &ball = Get("Ball"), &holder = Get("Holder"), &shelf = Get("Shelf");
            for (int round = 0; round < 2; ++round) {
                Step();
                Log("Zone").lines.clear();
                way.set(ball, holder, shelf, false);
                for (int i = 0; i < 3; ++i) Step();
                EXPECT_EQ(Log("Zone").lines, (Lines{"Exit:Ball"}));
                way.set(ball, holder, shelf, true);
                Step();
                EXPECT_EQ(Log("Zone").lines, (Lines{"Exit:Ball", "Enter:Ball"}));
            }
        }
}

// A destroyed collider's slot goes to the next one made; the newcomer takes part from its first
// step and the old one's pairs do not come back with it.
TEST_F(TriggerContacts, AColliderMadeAfterADestroyTakesPart) {
    Build([](Scene& s) {
        GameObject& zone = s.CreateObject("Zone");
        zone.AddComponent<BoxCollider2D>(Vec2{4, 4}).SetTrigger(true);
        zone.AddComponent<ContactLog>();
        s.CreateObject("Old").AddComponent<CircleCollider2D>(0.5f);
    });
    Step();
    scene().Destroy(Get("Old"));
    scene_->Frame();
    Step();
    Log("Zone").lines.clear();
    for (const char* name : {"New", "Newer"}) {
        GameObject& o = scene().Instantiate([name](Scene& s) -> GameObject& {
            GameObject& n = s.CreateObject(name);
            n.AddComponent<CircleCollider2D>(0.5f);
            return n;
        });
        Step();
        EXPECT_EQ(Log("Zone").Count("Enter:" + o.name()), 1);
    }
    EXPECT_EQ(Log("Zone").lines, (Lines{"Enter:New", "Enter:Newer", "Stay:New"}));
}

// An object none of whose components hears a contact is passed over; a listener added to it
// later, or a type first found to lack a hook, is taken into account from the next step.
class StayOnly : public Component {
public:
    int stays = 0;
    void OnTriggerStay2D(Collider2D&) override { ++stays; }
};

TEST_F(TriggerContacts, ObjectsThatGainAListenerHearFromTheNextStep) {
    Build([](Scene& s) {
        GameObject& zone = s.CreateObject("Zone");
        zone.AddComponent<BoxCollider2D>(Vec2{4, 4}).SetTrigger(true);
        s.CreateObject("Coin").AddComponent<CircleCollider2D>(0.5f).SetTrigger(true);
    });
    for (int i = 0; i < 3; ++i) Step();
    auto& stay = Get("Coin").AddComponent<StayOnly>();
    auto& zoneLog = Get("Zone").AddComponent<ContactLog>();
    scene_->Frame();
    Step();
    Step();
    EXPECT_EQ(stay.stays, 2);
    EXPECT_EQ(zoneLog.lines, (Lines{"Stay:Coin", "Stay:Coin"}));
    // The coin's StayOnly is found to lack Exit on the way; the zone still hears its own.
    Get("Coin").transform().SetPosition({10, 0, 0});
    Step();
    Get("Coin").transform().SetPosition({0, 0, 0});
    Step();
    Step();
    EXPECT_EQ(zoneLog.lines, (Lines{"Stay:Coin", "Stay:Coin", "Exit:Coin", "Enter:Coin", "Stay:Coin"}));
    EXPECT_EQ(stay.stays, 3);
}

// Children of one rigid body never touch each other, and a child's contacts also reach the
// body's object.
TEST_F(TriggerContacts, ColliderGroupsAndDeliveryToTheBodyObject) {
    Build([](Scene& s) {
        GameObject& knight = s.CreateObject("Knight");
        auto& rb = knight.AddComponent<Rigidbody2D>();
        rb.SetGravityScale(0);
        knight.AddComponent<BoxCollider2D>(Vec2{1, 2});
        knight.AddComponent<ContactLog>();
        GameObject& sword = s.CreateObject("Sword", &knight);
        sword.transform().SetLocalPosition({0.5f, 0, 0});
        sword.AddComponent<BoxCollider2D>(Vec2{1, 0.2f}).SetTrigger(true);
        sword.AddComponent<ContactLog>();
        GameObject& enemy = s.CreateObject("Enemy");
        enemy.transform().SetPosition({0.9f, 0, 0});
        enemy.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f}).SetTrigger(true);
        enemy.AddComponent<ContactLog>();
    });
    Step();
    EXPECT_EQ(Log("Sword").lines, (Lines{"Enter:Enemy"}));
    // The enemy touches only the sword; the knight hears it through his body. The sword lies
    // over the knight's own collider, which never counts.
    EXPECT_EQ(Log("Knight").lines, (Lines{"Enter:Enemy"}));
    EXPECT_EQ(Log("Enemy").lines, (Lines{"Enter:Sword"}));
}

// Delivery leaves out the types whose hook is the default, which each learns on its first call;
// a derived type that adds the hook, met later, still hears it, and so does every later copy.
class Plain : public Component {};
class EnterOnly : public Plain {
public:
    int enters = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++enters; }
};

TEST_F(TriggerContacts, OnlyTheHooksATypeHasAreCalledAndEveryOneOfThemIs) {
    Build([](Scene& s) {
        GameObject& zone = s.CreateObject("Zone");
        zone.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
        zone.AddComponent<Plain>();
        zone.AddComponent<ContactLog>();
        for (const char* name : {"A", "B"}) {
            GameObject& o = s.CreateObject(name);
            o.transform().SetPosition({5, 0, 0});
            o.AddComponent<BoxCollider2D>(Vec2{1, 1});
            o.AddComponent<Plain>();
            o.AddComponent<EnterOnly>();
        }
    });
    auto enters = [this](const char* n) { return Get(n).GetComponent<EnterOnly>()->enters; };
    // A comes and goes twice, then B comes: Stays and Exits met the defaults in between.
    for (int visit = 0; visit < 2; ++visit) {
        Get("A").transform().SetPosition({0.5f, 0, 0});
        Step();
        Step();
        Get("A").transform().SetPosition({5, 0, 0});
        Step();
    }
    Get("B").transform().SetPosition({0, 0.5f, 0});
    Step();
    Step();
    EXPECT_EQ(enters("A"), 2);
    EXPECT_EQ(enters("B"), 1);
    EXPECT_EQ(Log("Zone").lines,
              (Lines{"Enter:A", "Stay:A", "Exit:A", "Enter:A", "Stay:A", "Exit:A", "Enter:B", "Stay:B"}));
}

// Exact shapes, not boxes around them: rotated boxes and circles near corners.
TEST_F(TriggerContacts, OverlapUsesTheExactShapes) {
    struct Case {
        const char* what;
        float boxAngle;
        Vec2 circleAt;
        float radius;
        bool overlaps;
    };
    const Case cases[] = {
        {"circle beyond the corner of an upright box", 0, {0.9f, 0.9f}, 0.5f, false},
        {"circle just over the corner", 0, {0.5f + 0.3f, 0.5f + 0.4f}, 0.51f, true},
        {"circle inside the box", 0, {0.1f, 0.1f}, 0.05f, true},
        {"circle in the bounding box of a 45 degree box but off the diamond",
         45,
         {0.62f, 0.62f},
         0.1f,
         false},
        {"circle on the tip of the diamond", 45, {0.8f, 0}, 0.1f, true},
    };
    for (const Case& c : cases) {
        Build([&c](Scene& s) {
            GameObject& box = s.CreateObject("Box");
            box.transform().SetRotation(Quat::Euler(0, 0, c.boxAngle));
            box.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
            box.AddComponent<ContactLog>();
            GameObject& circle = s.CreateObject("Circle");
            circle.transform().SetPosition({c.circleAt.x, c.circleAt.y, 0});
            circle.AddComponent<CircleCollider2D>(c.radius);
        });
        Step();
        EXPECT_EQ(Log("Box").Count("Enter:Circle"), c.overlaps ? 1 : 0) << c.what;
        scene_.reset();
    }
}

TEST_F(TriggerContacts, RotatedBoxesOverlapBySeparatingAxes) {
    Build([](Scene& s) {
        GameObject& a = s.CreateObject("A");
        a.transform().SetRotation(Quat::Euler(0, 0, 45));
        a.AddComponent<BoxCollider2D>(Vec2{1, 1}).SetTrigger(true);
        a.AddComponent<ContactLog>();
        GameObject& b = s.CreateObject("B");
        // Bounding boxes overlap (the diamond reaches 0.707), the shapes do not.
        b.transform().SetPosition({0.6f, 0.6f, 0});
        b.AddComponent<BoxCollider2D>(Vec2{0.4f, 0.4f});
    });
    Step();
    EXPECT_TRUE(Log("A").lines.empty());
    Get("B").transform().SetPosition({0.45f, 0.45f, 0});
    Step();
    EXPECT_EQ(Log("A").lines, (Lines{"Enter:B"}));
}

// What game code does inside a contact: hide itself (an arrow), hand out an effect with its own
// collider, destroy the other object. Nothing dangles, and destroyed colliders end silently.
class RudeArrow : public Component {
public:
    int hits = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        ++hits;
        gameObject().SetActive(false);
        GameObject& fx = scene().CreateObject("Spark");
        fx.transform().SetPosition(other.transform().position());
        fx.AddComponent<CircleCollider2D>(0.3f).SetTrigger(true);
        fx.AddComponent<ContactLog>();
        scene().Destroy(other.gameObject());
    }
};

TEST_F(TriggerContacts, CallbacksMayHideSpawnAndDestroy) {
    Build([](Scene& s) {
        GameObject& arrow = s.CreateObject("Arrow");
        arrow.AddComponent<BoxCollider2D>(Vec2{1, 0.2f}).SetTrigger(true);
        arrow.AddComponent<RudeArrow>();
        for (const char* n : {"Knight", "Castle"}) {
            GameObject& o = s.CreateObject(n);
            o.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            o.AddComponent<BoxCollider2D>(Vec2{1, 1});
            o.AddComponent<ContactLog>();
        }
        GameObject& bystander = s.CreateObject("Bystander");
        bystander.AddComponent<CircleCollider2D>(2.0f);
        bystander.AddComponent<ContactLog>();
    });
    for (int i = 0; i < 5; ++i) {
        Step();
        scene_->Frame();  // applies the destroys
    }
    // The arrow was hidden by its first hit, so it took only one.
    EXPECT_EQ(Get("Arrow").GetComponent<RudeArrow>()->hits, 1);
    const bool knightGone = scene().FindObject("Knight") == nullptr;
    const bool castleGone = scene().FindObject("Castle") == nullptr;
    EXPECT_NE(knightGone, castleGone) << "exactly one target destroyed";
    // The arrow hid itself at its first hit, before the other pairs of that step were
    // delivered: those never began, so they do not end either. The spark is met as usual.
    auto& seen = Log("Bystander");
    EXPECT_EQ(seen.Count("Enter:Arrow"), 0);
    EXPECT_EQ(seen.Count("Exit:Arrow"), 0);
    EXPECT_EQ(seen.Count("Enter:Spark"), 1);
    EXPECT_EQ(Log("Spark").Count("Enter:Bystander"), 1);
}

// A knight's body and his sword both touch one coin in a step; whoever hears the first
// contact takes the coin by hiding it. The second contact is not delivered, so the coin is
// taken once with no guard in the picker, the knight hears one Exit later, and the coin shown
// again is picked up again.
class Picker : public Component {
public:
    int taken = 0;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (!other.CompareTag("Coin")) return;
        ++taken;
        other.gameObject().SetActive(false);
    }
};

TEST_F(TriggerContacts, ContactsOfAColliderHiddenEarlierInTheDeliveryAreDropped) {
    Build([](Scene& s) {
        GameObject& knight = s.CreateObject("Knight");
        knight.AddComponent<Rigidbody2D>().SetGravityScale(0);
        knight.AddComponent<BoxCollider2D>(Vec2{1, 2});
        knight.AddComponent<ContactLog>();
        knight.AddComponent<Picker>();
        GameObject& sword = s.CreateObject("Sword", &knight);
        sword.transform().SetLocalPosition({0.6f, 0, 0});
        sword.AddComponent<BoxCollider2D>(Vec2{0.4f, 1.5f}).SetTrigger(true);
        GameObject& coin = s.CreateObject("Coin");
        coin.SetTag("Coin");
        coin.transform().SetPosition({0.6f, 0, 0});
        coin.AddComponent<CircleCollider2D>(0.3f).SetTrigger(true);
        coin.AddComponent<ContactLog>();
    });
    Picker& picker = *Get("Knight").GetComponent<Picker>();
    Step();
    EXPECT_EQ(picker.taken, 1);
    EXPECT_EQ(Log("Knight").lines, (Lines{"Enter:Coin"}));
    Step();
    Step();
    EXPECT_EQ(Log("Knight").lines, (Lines{"Enter:Coin", "Exit:Coin"}));
    // Hidden before its side of the first contact came: it hears nothing.
    EXPECT_TRUE(Log("Coin").lines.empty());
    // Pooled and handed out again at the same place: both pairs begin afresh.
    Get("Coin").SetActive(true);
    Step();
    EXPECT_EQ(picker.taken, 2);
    EXPECT_EQ(Log("Knight").Count("Enter:Coin"), 2);
}

// A Stay whose collider an earlier Stay switched off is dropped; the pair then ends at the
// next step by the usual rule, and the switched-off side's object still hears the Exit.
class GateKeeper : public Component {
public:
    Collider2D* closes = nullptr;
    void OnTriggerStay2D(Collider2D& other) override {
        if (other.gameObject().name() == "Guard") closes->SetEnabled(false);
    }
};

TEST_F(TriggerContacts, AStayDroppedInTheDeliveryEndsAtTheNextStep) {
    Build([](Scene& s) {
        // Created in this order so the keeper's pair with the guard comes before the gate's.
        GameObject& keeper = s.CreateObject("Keeper");
        keeper.AddComponent<BoxCollider2D>(Vec2{4, 1}).SetTrigger(true);
        keeper.AddComponent<ContactLog>();
        GameObject& guard = s.CreateObject("Guard");
        guard.transform().SetPosition({-1, 0, 0});
        guard.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        GameObject& gate = s.CreateObject("Gate");
        gate.transform().SetPosition({1, 0, 0});
        auto& door = gate.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
        gate.AddComponent<ContactLog>();
        keeper.AddComponent<GateKeeper>().closes = &door;
    });
    Step();
    EXPECT_EQ(Log("Gate").lines, (Lines{"Enter:Keeper"}));
    Step();  // the keeper's first Stay with the guard closes the gate before its own Stay
    EXPECT_EQ(Log("Keeper").lines, (Lines{"Enter:Guard", "Enter:Gate", "Stay:Guard"}));
    EXPECT_EQ(Log("Gate").lines, (Lines{"Enter:Keeper"}));
    Step();
    EXPECT_EQ(Log("Gate").lines, (Lines{"Enter:Keeper", "Exit:Keeper"}));
    EXPECT_EQ(Log("Keeper").lines.back(), "Stay:Guard");
    EXPECT_EQ(Log("Keeper").Count("Exit:Gate"), 1);
}

// The same for solid contacts: a crate standing on two feet lands on a trap that hides it at
// the first foot's contact. The second foot's begin is dropped, and so is its end.
class Trap : public Component {
public:
    void OnCollisionEnter2D(Collision2D& c) override { c.gameObject().SetActive(false); }
};

TEST_F(TriggerContacts, CollisionBeginsOfAHiddenColliderAreDroppedWithTheirEnds) {
    Build([](Scene& s) {
        GameObject& trap = s.CreateObject("Trap");
        trap.transform().SetPosition({0, -0.5f, 0});
        trap.AddComponent<BoxCollider2D>(Vec2{10, 1});
        trap.AddComponent<ContactLog>();
        trap.AddComponent<Trap>();
        GameObject& crate = s.CreateObject("Crate");
        crate.transform().SetPosition({0, 0.3f, 0});
        crate.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
        crate.AddComponent<BoxCollider2D>(Vec2{0.4f, 0.4f}, Vec2{-0.5f, 0});
        crate.AddComponent<BoxCollider2D>(Vec2{0.4f, 0.4f}, Vec2{0.5f, 0});
        crate.AddComponent<ContactLog>();
    });
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_FALSE(Get("Crate").activeSelf());
    EXPECT_EQ(Log("Trap").lines, (Lines{"CollisionEnter:Crate", "CollisionExit:Crate"}));
}

// A rigid body added after its collider already works takes the collider over; a child that
// leaves its parent stops being part of the parent's body.
TEST_F(TriggerContacts, BodiesAndParentsMayChangeLater) {
    Build([](Scene& s) {
        GameObject& tower = s.CreateObject("Tower");
        tower.AddComponent<BoxCollider2D>(Vec2{2, 4});
        tower.AddComponent<ContactLog>();
        GameObject& trooper = s.CreateObject("Trooper", &tower);
        trooper.AddComponent<BoxCollider2D>(Vec2{0.5f, 1}).SetTrigger(true);
        trooper.AddComponent<ContactLog>();
    });
    Step();
    // Without a body the parent is just another object.
    EXPECT_EQ(Log("Trooper").lines, (Lines{"Enter:Tower"}));
    Get("Tower").AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
    scene_->Frame();  // a component added during play wakes between steps
    Step();
    // Now the trooper belongs to the tower's body: the pair ends.
    EXPECT_EQ(Log("Trooper").lines.back(), "Exit:Tower");
    Log("Trooper").lines.clear();
    Step();
    EXPECT_TRUE(Log("Trooper").lines.empty());
    Get("Trooper").DetachFromParent();
    Step();
    EXPECT_EQ(Log("Trooper").lines.back(), "Enter:Tower");
}

// Within one step every Exit comes first, then the Enters, then the Stays, whatever the pair
// order: the zones are made so that pair order would give Stay, Enter, Exit. A tracker that
// keeps "the zone I am in" ends in the second zone.
class ZoneTracker : public Component {
public:
    std::string inside;
    void OnTriggerEnter2D(Collider2D& other) override {
        if (other.CompareTag("Zone")) inside = other.gameObject().name();
    }
    void OnTriggerExit2D(Collider2D& other) override {
        if (other.CompareTag("Zone")) inside.clear();
    }
};

TEST_F(TriggerContacts, ExitsOfAStepComeBeforeItsEntersAndEntersBeforeStays) {
    Build([](Scene& s) {
        GameObject& knight = s.CreateObject("Knight");
        knight.AddComponent<BoxCollider2D>(Vec2{0.2f, 1}).SetTrigger(true);
        knight.AddComponent<ContactLog>();
        knight.AddComponent<ZoneTracker>();
        GameObject& aura = s.CreateObject("Aura");  // covers both zones
        aura.transform().SetPosition({1, 0, 0});
        aura.AddComponent<BoxCollider2D>(Vec2{6, 2}).SetTrigger(true);
        // Made in this order so the second zone's pair sorts before the first's.
        for (auto [name, x] : {std::pair{"Second", 2.0f}, std::pair{"First", 0.0f}}) {
            GameObject& z = s.CreateObject(name);
            z.SetTag("Zone");
            z.transform().SetPosition({x, 0, 0});
            z.AddComponent<BoxCollider2D>(Vec2{2.4f, 2}).SetTrigger(true);  // they overlap on [0.8, 1.2]
        }
    });
    Step();
    EXPECT_EQ(Get("Knight").GetComponent<ZoneTracker>()->inside, "First");
    Log("Knight").lines.clear();
    Get("Knight").transform().SetPosition({2, 0, 0});  // straight into the second zone
    Step();
    EXPECT_EQ(Log("Knight").lines, (Lines{"Exit:First", "Enter:Second", "Stay:Aura"}));
    EXPECT_EQ(Get("Knight").GetComponent<ZoneTracker>()->inside, "Second");
}

// The same for solid contacts: a body carried from one block onto the next ends its contact
// with the first before it begins the one with the second (Box2D reports them the other way).
TEST_F(TriggerContacts, CollisionEndsOfAStepComeBeforeItsBegins) {
    Build([](Scene& s) {
        GameObject& crate = s.CreateObject("Crate");
        crate.transform().SetPosition({0, 0.99f, 0});
        crate.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
        crate.AddComponent<BoxCollider2D>(Vec2{1, 1});
        crate.AddComponent<ContactLog>();
        for (auto [name, x] : {std::pair{"Right", 5.0f}, std::pair{"Left", 0.0f}}) {
            GameObject& block = s.CreateObject(name);
            block.transform().SetPosition({x, 0, 0});
            block.AddComponent<BoxCollider2D>(Vec2{2, 1});
        }
    });
    for (int i = 0; i < 10; ++i) Step();
    ASSERT_EQ(Log("Crate").lines, (Lines{"CollisionEnter:Left"}));
    Log("Crate").lines.clear();
    const Vec3 at = Get("Crate").transform().position();
    Get("Crate").transform().SetPosition({5, at.y, 0});
    Step();
    EXPECT_EQ(Log("Crate").lines, (Lines{"CollisionExit:Left", "CollisionEnter:Right"}));
}

}  // namespace
}  // namespace eng
