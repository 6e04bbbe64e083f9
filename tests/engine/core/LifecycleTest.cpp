// Awake / OnEnable / Start / Update ordering of components, on scene load and later.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"
#include "tests/engine/core/EventLog.h"

using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using test::Events;
using test::Recorder;
using Lines = std::vector<std::string>;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
};

// Records frame-loop steps of a scene system next to the components' hooks.
class RecordingSystem : public eng::SceneSystem {
public:
    explicit RecordingSystem(Scene&) {}
    void FixedStep(float) override { Events().push_back("System.FixedStep"); }
    void EndFrame() override { Events().push_back("System.EndFrame"); }
};

TEST_F(LifecycleTest, SceneLoadRunsEveryAwakeThenOnEnableThenStartsByExecutionOrder) {
    TestScene t([](Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>("A", 0, false);
        s.CreateObject("b").AddComponent<Recorder>("B", -10, false);
        s.CreateObject("c").AddComponent<Recorder>("C", 5, false);
        s.CreateObject("d").AddComponent<Recorder>("D", 0, false);  // same order as A, made later
    });
    EXPECT_EQ(Events(), (Lines{"B.Awake", "A.Awake", "D.Awake", "C.Awake",  //
                               "B.OnEnable", "A.OnEnable", "D.OnEnable", "C.OnEnable"}));
    Events().clear();
    t.Frame();
    EXPECT_EQ(Events(), (Lines{"B.Start", "A.Start", "D.Start", "C.Start"}));
    t.Frame();
    EXPECT_EQ(t.Get("c").GetComponent<Recorder>()->updates, 2);
}

TEST_F(LifecycleTest, ObjectActivatedLaterIsAwokenAtActivationAndStartsNextFrame) {
    TestScene t([](Scene& s) {
        GameObject& parent = s.CreateObject("wave");
        s.CreateObject("enemy", &parent).AddComponent<Recorder>("E", 0, false);
        parent.SetActive(false);
    });
    t.RunFrames(3);
    EXPECT_TRUE(Events().empty());

    t.Get("wave").SetActive(true);  // the child becomes active in the hierarchy
    EXPECT_EQ(Events(), (Lines{"E.Awake", "E.OnEnable"}));
    auto& e = *t.Get("enemy").GetComponent<Recorder>();
    EXPECT_EQ(e.updates, 0);
    t.Frame();
    EXPECT_EQ(Events(), (Lines{"E.Awake", "E.OnEnable", "E.Start"}));
    EXPECT_EQ(e.updates, 1);
    t.Get("wave").SetActive(true);  // already active: a pool hand-out of a visible object
    EXPECT_EQ(Events().size(), 3u);

    // Hiding and showing again: OnDisable / OnEnable, no second Awake or Start.
    Events().clear();
    t.Get("wave").SetActive(false);
    t.Frame();
    t.Get("wave").SetActive(true);
    t.Frame();
    EXPECT_EQ(Events(), (Lines{"E.OnDisable", "E.OnEnable"}));
    EXPECT_EQ(e.updates, 2);
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButStartsOnlyWhenEnabled) {
    TestScene t([](Scene& s) {
        GameObject& plank = s.CreateObject("plank");
        plank.AddComponent<Recorder>("W", 0, false).SetEnabled(false);
    });
    auto& w = *t.Get("plank").GetComponent<Recorder>();
    t.RunFrames(5);
    EXPECT_EQ(Events(), (Lines{"W.Awake"}));
    EXPECT_EQ(w.updates, 0);

    w.SetEnabled(true);
    EXPECT_EQ(Events(), (Lines{"W.Awake", "W.OnEnable"}));
    t.Frame();
    EXPECT_EQ(Events(), (Lines{"W.Awake", "W.OnEnable", "W.Start"}));
    EXPECT_EQ(w.updates, 1);

    Events().clear();
    w.SetEnabled(false);
    t.Frame();
    w.SetEnabled(true);
    t.Frame();
    EXPECT_EQ(Events(), (Lines{"W.OnDisable", "W.OnEnable"}));
    EXPECT_EQ(w.updates, 2);
}

// Enables a component of another object from its own Update, as a tower enables its parts.
class Enabler : public eng::Component {
public:
    eng::Component* target = nullptr;
    int atFrame = 2;
    int frame = 0;
    void Update() override {
        if (++frame == atFrame) {
            Events().push_back("Enabler.Update");
            target->SetEnabled(true);
        }
    }
};

TEST_F(LifecycleTest, ComponentEnabledDuringUpdateStartsAtTheNextFrameBeforeItsFirstUpdate) {
    TestScene t([](Scene& s) {
        auto& part = s.CreateObject("part").AddComponent<Recorder>("P", -5);  // would update first
        part.SetEnabled(false);
        s.CreateObject("tower").AddComponent<Enabler>().target = &part;
    });
    t.Frame();
    Events().clear();
    t.Frame();  // Enabler acts in this frame's Update
    EXPECT_EQ(Events(), (Lines{"Enabler.Update", "P.OnEnable"}));
    Events().clear();
    t.Frame();
    ASSERT_GE(Events().size(), 2u);
    EXPECT_EQ(Events()[0], "P.Start");
}

TEST_F(LifecycleTest, FrameRunsFixedStepsThenUpdateThenDueCallsThenLateUpdateThenEndFrame) {
    class Pinger : public Recorder {
    public:
        Pinger() : Recorder("X", 0) {
            ExposeMethod("Ping", [] { Events().push_back("X.Ping"); });
        }
        void Start() override { Invoke("Ping", 0.01f); }
    };
    TestScene t([](Scene& s) {
        s.GetSystem<RecordingSystem>();
        s.CreateObject("late").AddComponent<Recorder>("L", 10);
        s.CreateObject("x").AddComponent<Pinger>();
    });
    t.Frame();  // 1/60 s: no physics step yet
    EXPECT_EQ(Events().back(), "System.EndFrame");
    Events().clear();
    t.Frame();  // 2/60 s: one step, and the call made at 1/60 s for 0.01 s later is due
    EXPECT_EQ(Events(), (Lines{"X.FixedUpdate", "L.FixedUpdate", "System.FixedStep",  //
                               "X.Update", "L.Update", "X.Ping",                      //
                               "X.LateUpdate", "L.LateUpdate", "System.EndFrame"}));
}

// Creates one object with a Recorder from its Update, once.
class Spawner : public eng::Component {
public:
    int atFrame = 1;
    int frame = 0;
    Recorder* spawned = nullptr;
    void Update() override {
        if (++frame != atFrame) return;
        for (int i = 0; i < 50; ++i) scene().CreateObject("filler").AddComponent<Recorder>("F", 0, false);
        spawned = &scene().CreateObject("child").AddComponent<Recorder>("N", -100);
        Events().push_back("Spawner.Update");
    }
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateIsAwokenAfterThePassAndUpdatesFromTheNextFrame) {
    TestScene t([](Scene& s) { s.CreateObject("spawner").AddComponent<Spawner>(); });
    t.Frame();
    auto* n = t.Get<Spawner>().spawned;
    ASSERT_NE(n, nullptr);
    const Lines& ev = Events();
    auto pos = [&](const std::string& s) { return std::find(ev.begin(), ev.end(), s) - ev.begin(); };
    EXPECT_LT(pos("Spawner.Update"), pos("N.Awake"));
    EXPECT_LT(pos("N.Awake"), pos("N.OnEnable"));
    EXPECT_EQ(pos("N.Start"), static_cast<long>(ev.size()));  // not yet
    EXPECT_EQ(n->updates, 0);
    EXPECT_EQ(n->lateUpdates, 0);
    t.Frame();
    EXPECT_EQ(n->updates, 1);
    EXPECT_EQ(n->lateUpdates, 1);
}

// Destroys another object from its Update and schedules nothing itself.
class Destroyer : public eng::Component {
public:
    GameObject* victim = nullptr;
    void Update() override {
        if (victim) scene().Destroy(*victim);
        victim = nullptr;
    }
};

class Doomed : public Recorder {
public:
    Doomed() : Recorder("V", 10) {
        ExposeMethod("Later", [] { Events().push_back("V.Later"); });
    }
    void Start() override { Invoke("Later", 0.5f); }
};

TEST_F(LifecycleTest, DestroyedObjectFinishesThePassThenLeavesWithItsChildrenAndCalls) {
    TestScene t([](Scene& s) {
        GameObject& victim = s.CreateObject("victim");
        victim.AddComponent<Doomed>();
        s.CreateObject("victimChild", &victim).AddComponent<Recorder>("VC", 0, false);
        s.CreateObject("destroyer").AddComponent<Destroyer>().victim = &victim;
    });
    const auto before = t.scene().objectCount();
    const auto made = t.scene().objectsMade();
    const auto componentsMade = t.scene().componentsMade();
    Events().clear();
    t.Frame();
    EXPECT_EQ(t.Find("victim"), nullptr);
    EXPECT_EQ(t.Find("victimChild"), nullptr);
    EXPECT_EQ(t.scene().objectCount(), before - 2);
    // What was made stays counted; only making raises the counts.
    EXPECT_EQ(t.scene().objectsMade(), made);
    EXPECT_EQ(t.scene().componentsMade(), componentsMade);
    t.scene().CreateObject("late").AddComponent<Recorder>("L", 0, false);
    EXPECT_EQ(t.scene().objectsMade(), made + 1);
    EXPECT_EQ(t.scene().componentsMade(), componentsMade + 1);
    // It was still updated in the frame it was destroyed in, then disabled.
    const Lines& ev = Events();
    EXPECT_NE(std::find(ev.begin(), ev.end(), "V.Update"), ev.end());
    EXPECT_NE(std::find(ev.begin(), ev.end(), "V.OnDisable"), ev.end());
    EXPECT_NE(std::find(ev.begin(), ev.end(), "VC.OnDisable"), ev.end());
    EXPECT_EQ(std::find(ev.begin(), ev.end(), "V.LateUpdate"), ev.end());
    t.RunSeconds(1);
    EXPECT_EQ(std::find(ev.begin(), ev.end(), "V.Later"), ev.end());
}

class Configured : public eng::Component {
public:
    float speed = 0;
    float speedAtAwake = -1;
    void Awake() override { speedAtAwake = speed; }
};

TEST_F(LifecycleTest, InstantiateAwakesTheCopyAfterItsBuilderSetItsValues) {
    TestScene t([](Scene&) {});
    eng::ObjectTemplate tmpl = [](Scene& s) -> GameObject& {
        GameObject& o = s.CreateObject("coin");
        o.AddComponent<Configured>().speed = 4.5f;
        return o;
    };
    GameObject& copy = t.scene().Instantiate(tmpl);
    EXPECT_EQ(copy.GetComponent<Configured>()->speedAtAwake, 4.5f);

    // A copy deactivated by the caller right away waits for its first activation.
    GameObject& pooled = t.scene().Instantiate([&](Scene& s) -> GameObject& {
        GameObject& o = tmpl(s);
        o.SetActive(false);
        return o;
    });
    EXPECT_EQ(pooled.GetComponent<Configured>()->speedAtAwake, -1);
    pooled.SetActive(true);
    EXPECT_EQ(pooled.GetComponent<Configured>()->speedAtAwake, 4.5f);
}

// Counts its Updates; on the frame it is armed, shows or hides other objects from its Update.
class Switcher : public eng::Component {
public:
    int updates = 0;
    bool armed = false;
    std::vector<std::pair<GameObject*, bool>> toSet;
    void Update() override {
        ++updates;
        if (!armed) return;
        armed = false;
        for (auto [obj, on] : toSet) obj->SetActive(on);
    }
};

// Among well over a hundred listed components (most of them hidden, as in a pooled level), one
// whose Update shows a started component later in the order has it updated in the same pass,
// one it hides later in the order is not, and earlier ones are not gone back to: wherever
// they sit, in its own stretch of the list or far past it.
TEST_F(LifecycleTest, ComponentsSwitchedDuringThePassAreUpdatedAsTheyStandWhenReached) {
    constexpr int kCount = 200;
    std::vector<Switcher*> all;
    TestScene t([&all](Scene& s) {
        for (int i = 0; i < kCount; ++i)
            all.push_back(&s.CreateObject("o" + std::to_string(i)).AddComponent<Switcher>());
    });
    t.Frame();  // every one started
    for (int i = 0; i < kCount; ++i)
        if (i != 70) all[std::size_t(i)]->gameObject().SetActive(i % 3 == 0);
    t.Frame();
    struct Case {
        int index;
        bool on;
        bool updatedThisFrame;
    };
    const Case cases[] = {
        {3, false, true},     // earlier, already updated: hidden afterwards
        {1, true, false},     // earlier, hidden: shown too late for this pass
        {71, true, true},     // right after, same stretch
        {72, false, false},   // right after, shown, hidden before reached
        {127, true, true},    // last of the next stretch
        {128, true, true},    // first of the one after
        {129, false, false},  // hidden before reached
        {199, true, true},    // the very last
    };
    Switcher& actor = *all[70];
    actor.armed = true;
    for (const Case& c : cases) actor.toSet.emplace_back(&all[std::size_t(c.index)]->gameObject(), c.on);
    std::vector<int> before;
    for (const Case& c : cases) before.push_back(all[std::size_t(c.index)]->updates);
    t.Frame();
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(all[std::size_t(cases[k].index)]->updates - before[k], cases[k].updatedThisFrame ? 1 : 0)
            << "component " << cases[k].index;
    // Next frame every shown one runs and every hidden one does not.
    for (std::size_t k = 0; k < std::size(cases); ++k) before[k] = all[std::size_t(cases[k].index)]->updates;
    t.Frame();
    for (std::size_t k = 0; k < std::size(cases); ++k)
        EXPECT_EQ(all[std::size_t(cases[k].index)]->updates - before[k], cases[k].on ? 1 : 0)
            << "component " << cases[k].index;
}

}  // namespace
