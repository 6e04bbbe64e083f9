// Calls by name and timed sequences on game time: due frames, pause, hidden objects, pooled
// objects starting a new use, and ordering.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using eng::Time;

namespace {

// Records the frame (and game time) of every scheduled call it receives.
class Panel : public eng::Component {
public:
    std::vector<std::uint64_t> calledAt;
    std::vector<std::string> order;
    Panel() {
        ExposeMethod("ShowLostPanel", [this] {
            calledAt.push_back(Time::frameCount());
            order.push_back("ShowLostPanel");
        });
        ExposeMethod("Deactive", [this] {
            order.push_back("Deactive");
            gameObject().SetActive(false);
        });
        ExposeMethod("A", [this] { order.push_back("A"); });
        ExposeMethod("B", [this] { order.push_back("B"); });
        ExposeMethod("Again", [this] {
            order.push_back("Again@" + std::to_string(Time::frameCount()));
            if (order.size() < 3) Invoke("Again", 0);
        });
    }
};

TEST(Scheduler, CallByNameFiresOnTheFrameWhoseGameTimeReachesItsDelay) {
    TestScene t([](Scene& s) { s.CreateObject("level").AddComponent<Panel>(); });
    auto& p = t.Get<Panel>();
    p.Invoke("ShowLostPanel", 3.0f);  // at time 0
    t.RunFrames(179);
    EXPECT_TRUE(p.calledAt.empty());
    t.Frame();
    EXPECT_EQ(p.calledAt, (std::vector<std::uint64_t>{180}));
    t.RunSeconds(5);
    EXPECT_EQ(p.calledAt.size(), 1u);  // once only

    // Started mid-game with a delay that is no multiple of a frame: the first frame past it.
    const auto start = Time::frameCount();
    p.Invoke("ShowLostPanel", 0.1f);
    t.RunFrames(6);
    EXPECT_EQ(p.calledAt.back(), start + 6);
    p.Invoke("ShowLostPanel", 0.11f);
    t.RunFrames(7);
    EXPECT_EQ(p.calledAt.back(), start + 13);
}

TEST(Scheduler, PauseHoldsPendingCallsAndSequencesUntilResumed) {
    TestScene t([](Scene& s) { s.CreateObject("level").AddComponent<Panel>(); });
    auto& p = t.Get<Panel>();
    p.Invoke("ShowLostPanel", 3.0f);
    t.RunSeconds(2);
    Time::SetTimeScale(0);
    t.RunSeconds(10);
    EXPECT_TRUE(p.calledAt.empty());
    Time::SetTimeScale(1);
    t.RunFrames(59);
    EXPECT_TRUE(p.calledAt.empty());
    t.Frame();
    EXPECT_EQ(p.calledAt.size(), 1u);
    EXPECT_NEAR(Time::time(), 3.0f, 1e-4f);
}

TEST(Scheduler, CallsRunInDueOrderAndOnesScheduledWhileRunningWaitForTheNextFrame) {
    TestScene t([](Scene& s) { s.CreateObject("level").AddComponent<Panel>(); });
    auto& p = t.Get<Panel>();
    p.Invoke("B", 0.5f);
    p.Invoke("A", 0.2f);
    p.Invoke("ShowLostPanel", 0.5f);  // same time as B, later: after it
    t.RunSeconds(1);
    EXPECT_EQ(p.order, (std::vector<std::string>{"A", "B", "ShowLostPanel"}));

    p.order.clear();
    const auto f = Time::frameCount();
    p.Invoke("Again", 0);
    t.RunFrames(3);
    EXPECT_EQ(p.order,
              (std::vector<std::string>{"Again@" + std::to_string(f + 1), "Again@" + std::to_string(f + 2),
                                        "Again@" + std::to_string(f + 3)}));
}

TEST(Scheduler, CallOnAHiddenObjectStillRunsAndUnknownNamesAreReported) {
    TestScene t([](Scene& s) { s.CreateObject("coin").AddComponent<Panel>(); });
    auto& p = t.Get<Panel>();
    p.Invoke("ShowLostPanel", 1.0f);
    p.Invoke("Deactive", 0.5f);
    t.RunSeconds(1);
    EXPECT_FALSE(t.Get("coin").activeSelf());
    EXPECT_EQ(p.calledAt.size(), 1u);

    eng::LogCapture log;
    p.Invoke("NoSuchMethod", 0.1f);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 0u);
}

// A timed sequence: show, wait 1 s, hide, wait 1 s, show again.
class Blinker : public eng::Component {
public:
    std::vector<std::pair<std::string, std::uint64_t>> steps;
    void Start() override { StartCoroutine(Blink()); }
    eng::Routine Blink() {
        Step("show");
        co_await eng::WaitForSeconds{1.0f};
        Step("hide");
        co_await eng::WaitForSeconds{1.0f};
        Step("show again");
        co_await eng::NextFrame{};
        Step("next frame");
    }
    void Step(const char* what) { steps.emplace_back(what, Time::frameCount()); }
};

TEST(Scheduler, SequenceWaitsOneSecondTwiceThenOneFrame) {
    TestScene t([](Scene& s) { s.CreateObject("blinker").AddComponent<Blinker>(); });
    auto& b = t.Get<Blinker>();
    t.Frame();  // Start in frame 1 runs the sequence up to its first wait
    ASSERT_EQ(b.steps.size(), 1u);
    t.RunSeconds(3);
    using Steps = std::vector<std::pair<std::string, std::uint64_t>>;
    EXPECT_EQ(b.steps, (Steps{{"show", 1}, {"hide", 61}, {"show again", 121}, {"next frame", 122}}));
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 0u);  // finished sequences are gone
}

TEST(Scheduler, SequenceIsHeldByPauseAndKeepsRunningWhileItsObjectIsHidden) {
    TestScene t([](Scene& s) { s.CreateObject("blinker").AddComponent<Blinker>(); });
    auto& b = t.Get<Blinker>();
    t.Frame();
    t.Get("blinker").SetActive(false);
    Time::SetTimeScale(0);
    t.RunSeconds(5);
    EXPECT_EQ(b.steps.size(), 1u);
    Time::SetTimeScale(1);
    t.RunSeconds(2.5f);
    EXPECT_EQ(b.steps.size(), 4u);
}

// A pooled effect: each hand-out schedules its own "Deactive" after 1 s.
class Effect : public eng::Component {
public:
    int deactivations = 0;
    Effect() {
        ExposeMethod("Deactive", [this] {
            ++deactivations;
            gameObject().SetActive(false);
        });
    }
    eng::Routine Fade(int* ticks) {
        for (;;) {
            ++*ticks;
            co_await eng::WaitForSeconds{0.25f};
        }
    }
};

TEST(Scheduler, NewUseOfAPooledObjectDropsCallsAndSequencesOfTheEarlierUse) {
    TestScene t([](Scene& s) {
        GameObject& o = s.CreateObject("effect");
        o.AddComponent<Effect>();
        s.CreateObject("spark", &o).AddComponent<Effect>();
    });
    GameObject& obj = t.Get("effect");
    auto& e = *obj.GetComponent<Effect>();
    auto& child = *t.Get("spark").GetComponent<Effect>();
    int ticks = 0;

    e.Invoke("Deactive", 1.0f);  // first use
    child.Invoke("Deactive", 1.0f);
    e.StartCoroutine(e.Fade(&ticks));
    EXPECT_EQ(ticks, 1);
    t.RunSeconds(0.8f);
    const int ticksBefore = ticks;

    obj.BeginNewUse();  // handed out again at 0.8 s
    e.Invoke("Deactive", 1.0f);
    const auto gen = obj.generation();
    EXPECT_EQ(t.Get("spark").generation(), gen);  // children start the new use too

    t.RunSeconds(0.5f);  // past the first use's 1 s
    EXPECT_EQ(e.deactivations, 0);
    EXPECT_EQ(child.deactivations, 0);
    EXPECT_TRUE(obj.activeSelf());
    EXPECT_EQ(ticks, ticksBefore);  // the old sequence is gone

    t.RunSeconds(0.6f);  // past 1.8 s: the new use's call runs
    EXPECT_EQ(e.deactivations, 1);
    EXPECT_FALSE(obj.activeSelf());
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 0u);
}

// Stale entries must leave at once: a pool hands one object out many times within its delay,
// and only the live use's entries may stay (neither the old calls nor the old sequences).
// Other objects' entries are untouched.
TEST(Scheduler, NewUseFreesTheEarlierUsesEntriesAtOnceAndLeavesOtherObjectsAlone) {
    TestScene t([](Scene& s) {
        GameObject& o = s.CreateObject("effect");
        o.AddComponent<Effect>();
        s.CreateObject("spark", &o).AddComponent<Effect>();
        s.CreateObject("other").AddComponent<Effect>();
    });
    auto& sched = t.scene().scheduler();
    GameObject& obj = t.Get("effect");
    auto& e = *obj.GetComponent<Effect>();
    auto& spark = *t.Get("spark").GetComponent<Effect>();
    auto& other = *t.Get("other").GetComponent<Effect>();
    int ticks = 0, otherTicks = 0;
    other.Invoke("Deactive", 2.0f);
    other.StartCoroutine(other.Fade(&otherTicks));
    for (int use = 0; use < 50; ++use) {
        obj.BeginNewUse();
        EXPECT_EQ(sched.pendingCount(), 2u) << "use " << use;  // only the other object's
        e.Invoke("Deactive", 1.0f);
        spark.Invoke("Deactive", 1.0f);
        e.StartCoroutine(e.Fade(&ticks));
        t.Frame();
    }
    EXPECT_EQ(sched.pendingCount(), 5u);
    t.RunSeconds(1.05f);
    EXPECT_EQ(e.deactivations, 1);  // the last use's call only
    EXPECT_EQ(spark.deactivations, 1);
    t.RunSeconds(1.0f);
    EXPECT_EQ(other.deactivations, 1);
    EXPECT_GT(otherTicks, 8);  // kept running through all the hand-outs
}

// A sequence that starts a new use of its own object (a pooled effect recycling itself) ends at
// that point, without tearing down the frame it is running in; a call doing the same is fine too.
class SelfRecycler : public eng::Component {
public:
    int after = 0, calls = 0;
    SelfRecycler() {
        ExposeMethod("Recycle", [this] {
            ++calls;
            gameObject().BeginNewUse();
            Invoke("Recycle", 0.1f);  // scheduled in the new use: kept
        });
    }
    eng::Routine Run() {
        co_await eng::WaitForSeconds{0.1f};
        gameObject().BeginNewUse();
        ++after;  // the rest of this step still runs
        co_await eng::NextFrame{};
        ++after;  // never reached
    }
};

TEST(Scheduler, SequenceOrCallStartingANewUseOfItsOwnObjectIsSafe) {
    TestScene t([](Scene& s) { s.CreateObject("fx").AddComponent<SelfRecycler>(); });
    auto& r = t.Get<SelfRecycler>();
    r.StartCoroutine(r.Run());
    t.RunSeconds(0.5f);
    EXPECT_EQ(r.after, 1);
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 0u);

    r.Invoke("Recycle", 0.1f);
    t.RunSeconds(0.55f);
    EXPECT_EQ(r.calls, 5);
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 1u);
}

}  // namespace
