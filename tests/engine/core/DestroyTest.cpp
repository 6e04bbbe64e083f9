// Destroying objects: OnDestroy after the OnDisables, once per component, for objects that never
// woke too; destroys asked from OnDestroy; the unload; destroys delayed on game time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/TestScene.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "tests/engine/core/EventLog.h"

using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using eng::Time;
using test::Events;

namespace {

// A pool holding pointers to its copies; each copy takes itself out when it is destroyed.
class Pool : public eng::Component {
public:
    std::vector<GameObject*> queue;
};

class Pooled : public eng::Component {
public:
    explicit Pooled(Pool* pool = nullptr) : pool_(pool) {}
    void OnDisable() override { Events().push_back(gameObject().name() + ".OnDisable"); }
    void OnDestroy() override {
        Events().push_back(gameObject().name() + ".OnDestroy");
        if (pool_) std::erase(pool_->queue, &gameObject());
        if (!alsoDestroy.empty())
            if (GameObject* o = scene().FindObject(alsoDestroy)) scene().Destroy(*o);
    }
    std::string alsoDestroy;

private:
    Pool* pool_;
};

int Count(const std::string& line) { return int(std::count(Events().begin(), Events().end(), line)); }

std::size_t IndexOf(const std::string& line) {
    return std::size_t(std::find(Events().begin(), Events().end(), line) - Events().begin());
}

class DestroyTest : public ::testing::Test {
protected:
    void SetUp() override { Events().clear(); }
};

TEST_F(DestroyTest, OnDestroyRunsOnceAfterTheOnDisablesEvenForObjectsThatNeverWoke) {
    TestScene t([](Scene& s) {
        Pool& pool = s.CreateObject("pool").AddComponent<Pool>();
        for (const char* name : {"arrow1", "arrow2", "arrow3"}) {
            GameObject& o = s.CreateObject(name, &pool.gameObject());
            o.AddComponent<Pooled>(&pool);
            o.AddComponent<Pooled>();  // a second component hears it too
            pool.queue.push_back(&o);
        }
        s.CreateObject("tip", s.FindObject("arrow3")).AddComponent<Pooled>();
        s.FindObject("arrow2")->SetActive(false);  // never woke: still told
    });
    Pool& pool = t.Get<Pool>();
    t.Frame();
    Events().clear();

    // A child and its parent asked for in the same frame: each goes once.
    t.scene().Destroy(t.Get("tip"));
    t.scene().Destroy(t.Get("arrow3"));
    t.scene().Destroy(t.Get("arrow2"));
    EXPECT_EQ(pool.queue.size(), 3u);  // nothing before the end of the step
    t.Frame();
    EXPECT_EQ(pool.queue, std::vector<GameObject*>{&t.Get("arrow1")});
    EXPECT_EQ(Count("arrow3.OnDestroy"), 2);
    EXPECT_EQ(Count("tip.OnDestroy"), 1);
    EXPECT_EQ(Count("arrow2.OnDestroy"), 2);
    EXPECT_EQ(Count("arrow2.OnDisable"), 0);  // it was never enabled
    EXPECT_LT(IndexOf("tip.OnDisable"), IndexOf("arrow3.OnDestroy"));
    EXPECT_EQ(t.scene().objectCount(), 2u);
}

TEST_F(DestroyTest, DestroyAskedFromOnDestroyIsCarriedOutBeforeTheSceneRunsToo) {
    for (bool live : {false, true}) {
        Events().clear();
        TestScene t([live](Scene& s) {
            s.CreateObject("a").AddComponent<Pooled>().alsoDestroy = "b";
            s.CreateObject("b").AddComponent<Pooled>().alsoDestroy = "a";  // back again: ignored
            s.CreateObject("c");
            if (!live) s.Destroy(*s.FindObject("a"));  // at once, before Begin
        });
        if (live) {
            t.scene().Destroy(t.Get("a"));
            t.Frame();
        }
        EXPECT_EQ(t.scene().objectCount(), 1u) << live;
        EXPECT_EQ(Count("a.OnDestroy"), 1) << live;
        EXPECT_EQ(Count("b.OnDestroy"), 1) << live;
    }
}

// On unload everyone hears OnDestroy while the scene is still whole; destroys asked then do nothing.
class Watcher : public eng::Component {
public:
    void OnDestroy() override {
        Events().push_back(gameObject().name() + (scene().FindObject("keep") ? ".sees" : ".alone"));
        if (GameObject* k = scene().FindObject("keep")) scene().Destroy(*k, 0);
    }
};

TEST_F(DestroyTest, UnloadTellsEveryComponentOnceWithTheSceneStillWhole) {
    {
        TestScene t([](Scene& s) {
            s.CreateObject("watch").AddComponent<Watcher>();
            s.CreateObject("keep").AddComponent<Watcher>();
            s.CreateObject("hidden").AddComponent<Watcher>();
            s.FindObject("hidden")->SetActive(false);
        });
        t.Register(1, "Next", [](Scene& s) { s.CreateObject("next"); });
        t.Frame();
        t.LoadNow(1);
        EXPECT_EQ(Events(), (std::vector<std::string>{"watch.sees", "keep.sees", "hidden.sees"}));
    }
    EXPECT_EQ(Events().size(), 3u);  // "next" has no watcher
}

TEST_F(DestroyTest, DelayedDestroyWaitsOnGameTime) {
    TestScene t([](Scene& s) {
        s.CreateObject("arrow").AddComponent<Pooled>();
        s.CreateObject("pickup").AddComponent<Pooled>();
        s.CreateObject("shot").AddComponent<Pooled>();
    });
    auto& sched = t.scene().scheduler();
    t.scene().Destroy(t.Get("arrow"), 0.5f);
    t.Get("arrow").BeginNewUse();  // a new use does not cancel it
    t.RunFrames(29);
    ASSERT_NE(t.Find("arrow"), nullptr);
    Time::SetTimeScale(0);  // paused: game time stands
    t.RunFrames(100);
    ASSERT_NE(t.Find("arrow"), nullptr);
    Time::SetTimeScale(1);
    t.Frame();  // game time reaches 0.5 s
    EXPECT_EQ(t.Find("arrow"), nullptr);
    EXPECT_EQ(Count("arrow.OnDestroy"), 1);

    // Destroyed sooner by other means: the delayed one is dropped with it.
    t.scene().Destroy(t.Get("pickup"), 1.0f);
    t.scene().Destroy(t.Get("pickup"), 2.0f);
    EXPECT_EQ(sched.pendingCount(), 2u);
    t.scene().Destroy(t.Get("pickup"));
    t.Frame();
    EXPECT_EQ(sched.pendingCount(), 0u);
    t.RunSeconds(2.5f);
    EXPECT_EQ(Count("pickup.OnDestroy"), 1);

    // No delay is a plain Destroy.
    t.scene().Destroy(t.Get("shot"), 0);
    t.Frame();
    EXPECT_EQ(t.Find("shot"), nullptr);
}

TEST_F(DestroyTest, DelayedDestroyIsDroppedWhenTheSceneUnloadsFirst) {
    TestScene t([](Scene& s) {
        s.CreateObject("banner").AddComponent<Pooled>();
        s.Destroy(*s.FindObject("banner"), 1.0f);  // asked while building
    });
    t.Register(1, "Next", [](Scene& s) { s.CreateObject("banner"); });
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 1u);
    t.RunSeconds(0.5f);
    t.LoadNow(1);
    EXPECT_EQ(Count("banner.OnDestroy"), 1);  // from the unload
    t.RunSeconds(1.0f);
    EXPECT_NE(t.Find("banner"), nullptr);  // the new scene's banner stays
    EXPECT_EQ(Count("banner.OnDestroy"), 1);
}

// Before the scene runs a destroy happens at once, even from inside a sequence of the object
// itself: the sequence ends there and nothing points at the object afterwards.
class SelfDestroyer : public eng::Component {
public:
    static eng::Routine Run(Scene& scene, GameObject& self) {
        scene.Destroy(self);
        Events().push_back("after destroy");
        co_await eng::WaitForSeconds{0.1f};
        Events().push_back("never");
    }
};

TEST_F(DestroyTest, SequenceDestroyingItsObjectBeforeTheSceneRunsEndsSafely) {
    TestScene t([](Scene& s) {
        GameObject& o = s.CreateObject("bomb");
        auto& c = o.AddComponent<SelfDestroyer>();
        c.StartCoroutine(SelfDestroyer::Run(s, o));
        s.CreateObject("wall").AddComponent<Pooled>();
    });
    EXPECT_EQ(t.Find("bomb"), nullptr);
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 0u);
    t.RunSeconds(0.5f);
    EXPECT_EQ(Events(), std::vector<std::string>{"after destroy"});
}

}  // namespace
