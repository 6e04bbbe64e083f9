// Building the pools, handing objects out in turn, and the configuration mistakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "game/level/DamageNumbers.h"
#include "game/level/EffectController.h"
#include "tests/game/level/PoolTestUtil.h"

using eng::GameObject;
using eng::Quat;
using eng::Scene;
using eng::TestScene;
using eng::Vec3;
using pooltest::ProbeTemplate;
using pooltest::SpawnProbe;
using pooltest::SpawnSeen;

namespace {

// Builds a scene around the given pools and runs its first frame, so a test starts with finished
// queues. Destroying it ends the scene and clears the static Instance pointers, so a test should
// not use pooler() beyond its life.
struct PoolScene {
    std::vector<SpawnSeen> seen;
    std::unique_ptr<TestScene> t;

    explicit PoolScene(std::vector<ObjectPooler::Pool> pools) {
        // The pool list is moved into the builder, which then owns it and does not depend on the
        // constructor's parameter.
        t = std::make_unique<TestScene>(
            [pools = std::move(pools)](Scene& s) { pooltest::AddPooler(s, pools); });
        t->Frame();  // pools are built before the first frame's updates
    }
    ObjectPooler& pooler() const { return *ObjectPooler::Instance; }
};

TEST(ObjectPooler, BuildsEveryPoolInactiveBeforeTheFirstFrame) {
    // Declared before the scene because the probes keep its address; locals are destroyed in
    // reverse order, so the list outlives them.
    std::vector<SpawnSeen> seen;
    PoolScene p({{"Blood", ProbeTemplate("blood", &seen), 3}, {"Skull", ProbeTemplate("skull", &seen), 1}});
    ASSERT_EQ(p.pooler().poolDictionary.size(), 2u);
    const auto* blood = p.pooler().FindPool("Blood");
    ASSERT_NE(blood, nullptr);
    ASSERT_EQ(blood->size(), 3u);
    for (GameObject* o : blood->objects) {
        EXPECT_EQ(o->name(), "blood");
        EXPECT_FALSE(o->activeSelf());
    }
    EXPECT_EQ(p.pooler().FindPool("Skull")->size(), 1u);
    EXPECT_TRUE(seen.empty());  // building is not a hand-out
}

// A component whose Start asks for an object, as the knight's first jump or a wave's first
// enemy might: the pools must exist by then.
class EarlyCaller : public eng::Component {
public:
    void Start() override {
        // Runs from Start and goes through SpawnerController, so both that component and the pools
        // must be ready although this object was created first.
        got = SpawnerController::Instance->SpawnFromPool("Smoke", {1, 2, 0}, Quat::Identity(), 1);
    }
    // Stays null if the pools were not there in time, which is what the test checks first.
    GameObject* got = nullptr;
};

TEST(ObjectPooler, ComponentsStartingInTheFirstFrameAlreadyFindThePools) {
    TestScene t([](Scene& s) {
        s.CreateObject("Knight").AddComponent<EarlyCaller>();  // created before the pooler
        pooltest::AddPooler(s, {{"Smoke", ProbeTemplate("smoke", nullptr), 1}});
    });
    t.Frame();
    GameObject* got = t.Get<EarlyCaller>().got;
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->activeSelf());
    EXPECT_EQ(got->transform().position(), Vec3(1, 2, 0));
    EXPECT_EQ(SpawnerController::Instance->objectPooler, ObjectPooler::Instance);
}

// The queue works as a ring. With two objects the third request comes round to the first again,
// even though it is still active, and moves it to the new place.
TEST(ObjectPooler, HandsOutInTurnAndTakesAStillActiveObjectAgainWhenItsTurnComes) {
    PoolScene p({{"Hit", ProbeTemplate("hit", nullptr), 2}});
    GameObject* a = p.pooler().SpawnFromPool("Hit", {1, 0, 0}, Quat::Identity(), 1);
    GameObject* b = SpawnerController::Instance->SpawnFromPool("Hit", {2, 0, 0}, Quat::Identity(), 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());

    GameObject* c = p.pooler().SpawnFromPool("Hit", {3, 4, 5}, Quat::Identity(), 1);
    EXPECT_EQ(c, a);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().position(), Vec3(3, 4, 5));
    EXPECT_EQ(b->transform().position(), Vec3(2, 0, 0));
    // The spawn callback runs on each hand-out, also when the object was active already, so a
    // reused object gets its chance to reset itself.
    EXPECT_EQ(a->GetComponent<SpawnProbe>()->calls, 2);
    // Every object stays queued: the next one is b again.
    EXPECT_EQ(p.pooler().FindPool("Hit")->front(), b);
    EXPECT_EQ(p.pooler().FindPool("Hit")->size(), 2u);
}

// The pool keeps count of how it fared, so a level can be checked for pools that run short.
TEST(ObjectPooler, CountsItsBusiestMomentAndTheObjectsTakenStillInUse) {
    PoolScene p({{"Hit", ProbeTemplate("hit", nullptr), 3}});
    // A reference to the live queue, so the counters read below follow each hand-out without
    // another lookup.
    const ObjectPooler::PoolQueue& q = *p.pooler().FindPool("Hit");
    GameObject* a = p.pooler().SpawnFromPool("Hit", {}, Quat::Identity(), 1);
    p.pooler().SpawnFromPool("Hit", {}, Quat::Identity(), 1);
    EXPECT_EQ(q.peakActive, 2);
    a->SetActive(false);  // done with in good time
    p.pooler().SpawnFromPool("Hit", {}, Quat::Identity(), 1);
    EXPECT_EQ(q.handedOutInUse, 0);
    // The first object was switched off before the third went out, so only two are active at once
    // and the peak stays at 2. It rises to 3 when the first is handed out again.
    EXPECT_EQ(q.peakActive, 2);
    p.pooler().SpawnFromPool("Hit", {}, Quat::Identity(), 1);  // a again, now free
    EXPECT_EQ(q.handedOutInUse, 0);
    EXPECT_EQ(q.peakActive, 3);
    p.pooler().SpawnFromPool("Hit", {}, Quat::Identity(), 1);  // all three on show: one taken away
    EXPECT_EQ(q.handedOutInUse, 1);
    EXPECT_EQ(q.peakActive, 3);
}

// The facing argument multiplies the x scale and leaves y and z alone. From 1, a facing of -1
// gives -1 and another -1 gives 1 again, so a mirrored object stays mirrored when it is next asked
// for with 1.
TEST(ObjectPooler, FacingIsMultipliedNotSet) {
    // A single object in the pool makes each request return the same one, so its scale carries
    // over from use to use.
    PoolScene p({{"Tornado", ProbeTemplate("tornado", nullptr), 1}});
    GameObject* o = p.pooler().FindPool("Tornado")->front();
    o->transform().SetLocalScale({1, 2, 3});
    EXPECT_EQ(p.pooler().SpawnFromPool("Tornado", {}, Quat::Identity(), -1), o);
    EXPECT_EQ(o->transform().localScale(), Vec3(-1, 2, 3));
    p.pooler().SpawnFromPool("Tornado", {}, Quat::Identity(), -1);
    EXPECT_EQ(o->transform().localScale(), Vec3(1, 2, 3));  // faces the way it did before
    p.pooler().SpawnFromPool("Tornado", {}, Quat::Identity(), 1);
    EXPECT_EQ(o->transform().localScale(), Vec3(1, 2, 3));
}

// The probes record what they see inside the callback. Position, rotation and the mirrored scale,
// 2 times -1, must all be in place by then, because a component may start moving from them right
// away.
TEST(ObjectPooler, OnObjectSpawnSeesTheObjectActiveAndPlacedOnItsFirstPooledComponentOnly) {
    std::vector<SpawnSeen> seen;
    std::vector<SpawnSeen> second;
    PoolScene p({{"CannonBall",
                  [&](Scene& s) -> GameObject& {
                      GameObject& o = s.CreateObject("ball");
                      o.transform().SetLocalScale({2, 1, 1});
                      o.AddComponent<SpawnProbe>(&seen);
                      o.AddComponent<SpawnProbe>(&second);
                      return o;
                  },
                  1}});
    p.pooler().SpawnFromPool("CannonBall", {4, 5, 6}, Quat::Euler(0, 0, 30), -1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].active);
    EXPECT_EQ(seen[0].position, Vec3(4, 5, 6));
    EXPECT_NEAR(seen[0].rotationZ, 30, 1e-4);
    EXPECT_EQ(seen[0].scaleX, -2);
    // With two pooled components on one object only the first added is told, so a second one
    // cannot count on the callback.
    EXPECT_TRUE(second.empty());
}

// Tags must match exactly: a different case, a trailing space or a mere beginning of the name
// finds nothing. An unknown tag is also no logged mistake, unlike a pool that exists but is empty.
TEST(ObjectPooler, AskingForATagWithoutAPoolGivesNothingAndSaysNothing) {
    PoolScene p({{"Number1", ProbeTemplate("1", nullptr), 2}});
    eng::LogCapture log;
    for (const char* tag : {"Number.", "", "number1", "Number1 ", "Number"})
        EXPECT_EQ(p.pooler().SpawnFromPool(tag, {}, Quat::Identity(), 1), nullptr) << tag;
    EXPECT_EQ(SpawnerController::Instance->SpawnFromPool("Number.", {}, Quat::Identity(), 1), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(p.pooler().FindPool("Number1")->front()->activeSelf(), false);
}

TEST(ObjectPooler, ADuplicateTagStopsTheBuildThereAndIsNamed) {
    // Capturing has to begin before the scene exists, since the build reports its mistakes during
    // the first frame inside PoolScene's constructor.
    eng::LogCapture log;
    PoolScene p({{"Blood", ProbeTemplate("blood", nullptr), 1},
                 {"Hit", ProbeTemplate("hit", nullptr), 2},
                 {"Blood", ProbeTemplate("blood2", nullptr), 4},
                 {"Star", ProbeTemplate("star", nullptr), 1}});
    // Blood and Hit are built, the second Blood stops the work, and Star after it is never
    // reached. The order of the list therefore decides which pools survive a duplicate.
    EXPECT_EQ(p.pooler().poolDictionary.size(), 2u);
    ASSERT_NE(p.pooler().FindPool("Hit"), nullptr);
    EXPECT_EQ(p.pooler().FindPool("Star"), nullptr);
    EXPECT_EQ(p.pooler().FindPool("Blood")->front()->name(), "blood");  // the first one stands
    EXPECT_EQ(p.t->Find("blood2"), nullptr);                            // nothing left over
    EXPECT_EQ(p.t->Find("star"), nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("\"Blood\""), std::string::npos) << log.lines()[0];
}

// A size of zero, a negative size and a missing template all end as an existing pool with nothing
// in it. Only the missing template is reported while building; the sizes are reported when someone
// asks.
TEST(ObjectPooler, AnEmptyPoolGivesNothingAndIsReportedOnce) {
    eng::LogCapture log;
    PoolScene p({{"Heart", ProbeTemplate("heart", nullptr), 0},
                 {"Star", ProbeTemplate("star", nullptr), -3},
                 {"Bats", eng::ObjectTemplate{}, 2}});
    ASSERT_EQ(log.lines().size(), 1u);  // the missing template, at build time
    EXPECT_NE(log.lines()[0].find("\"Bats\""), std::string::npos);
    // Drops the build message, so the count below covers requests alone.
    log.Clear();
    for (int i = 0; i < 3; ++i)
        for (const char* tag : {"Heart", "Star", "Bats"})
            EXPECT_EQ(p.pooler().SpawnFromPool(tag, {}, Quat::Identity(), 1), nullptr);
    // Nine requests give three lines, one per tag and in the order of the first round. Without
    // this limit a level that keeps asking would flood the log.
    ASSERT_EQ(log.lines().size(), 3u);
    EXPECT_NE(log.lines()[0].find("\"Heart\""), std::string::npos);
    EXPECT_NE(log.lines()[1].find("\"Star\""), std::string::npos);
    EXPECT_NE(log.lines()[2].find("\"Bats\""), std::string::npos);
}

// The knight hits twice in a row; the one pooled blood puff of the first hit is handed out
// again for the second before its "Deactive" came due.
TEST(ObjectPooler, ACallScheduledInAnEarlierUseDoesNotCutTheNextUseShort) {
    PoolScene p({{"Blood",
                  [](Scene& s) -> GameObject& {
                      GameObject& o = s.CreateObject("blood");
                      o.AddComponent<EffectController>(1.0f);
                      return o;
                  },
                  1}});
    // The effect switches itself off after 1 s, so the first use is due to end at 1.0 s.
    GameObject* o = p.pooler().SpawnFromPool("Blood", {}, Quat::Identity(), 1);
    ASSERT_NE(o, nullptr);
    p.t->RunSeconds(0.5f);
    // Handed out again at 0.5 s, which moves the end to 1.5 s. The checks at 1.1 s and 1.55 s lie
    // after the old and the new deadline; a leftover call from the first use would already have
    // hidden the object at 1.1 s.
    EXPECT_EQ(p.pooler().SpawnFromPool("Blood", {1, 0, 0}, Quat::Identity(), 1), o);
    p.t->RunSeconds(0.6f);  // past the first use's due time
    EXPECT_TRUE(o->activeSelf());
    p.t->RunSeconds(0.45f);  // past the second's
    EXPECT_FALSE(o->activeSelf());
}

// A request that arrives before the pooler's Start builds the pools on the spot, and built() keeps
// track of whether that has happened.
TEST(ObjectPooler, AHandOutBeforeThePoolerStartedBuildsThePoolsFirst) {
    TestScene t([](Scene& s) { pooltest::AddPooler(s, {{"Smoke", ProbeTemplate("smoke", nullptr), 2}}); });
    ASSERT_FALSE(ObjectPooler::Instance->built());
    GameObject* o = SpawnerController::Instance->SpawnFromPool("Smoke", {}, Quat::Identity(), 1);
    ASSERT_NE(o, nullptr);
    t.Frame();  // Start must not build a second set
    EXPECT_EQ(ObjectPooler::Instance->FindPool("Smoke")->size(), 2u);
    std::vector<GameObject*> smokes;
    // Counts the objects in the scene itself, because a second set could replace the queue and
    // still leave its size at 2.
    for (auto& obj : t.scene().objects())
        if (obj->name() == "smoke") smokes.push_back(obj.get());
    EXPECT_EQ(smokes.size(), 2u);
}

// A template that destroys itself is a content mistake; the pool must not hand out what is gone.
TEST(ObjectPooler, ACopyDestroyedDuringTheLevelLeavesItsQueue) {
    PoolScene p({{"Skull", ProbeTemplate("skull", nullptr), 3}});
    const auto& queue = *p.pooler().FindPool("Skull");
    GameObject* a = queue.objects[0];
    GameObject* b = queue.objects[1];
    GameObject* c = queue.objects[2];
    EXPECT_EQ(p.pooler().SpawnFromPool("Skull", {}, Quat::Identity(), 1), a);
    p.t->scene().Destroy(*b);
    // The destroyed object is expected to be gone from the queue once this frame has run.
    p.t->Frame();
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_EQ(p.pooler().SpawnFromPool("Skull", {}, Quat::Identity(), 1), c);
    EXPECT_EQ(p.pooler().SpawnFromPool("Skull", {}, Quat::Identity(), 1), a);
    p.t->scene().Destroy(*a);
    p.t->scene().Destroy(*c);
    p.t->Frame();
    eng::LogCapture log;
    // With all copies gone the pool behaves like one that was empty from the start: null each
    // time, and one line in the log for both requests.
    EXPECT_EQ(p.pooler().SpawnFromPool("Skull", {}, Quat::Identity(), 1), nullptr);
    EXPECT_EQ(p.pooler().SpawnFromPool("Skull", {}, Quat::Identity(), 1), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The pooler going first (its object destroyed) must leave its copies and the front harmless.
TEST(ObjectPooler, CopiesAndTheFrontOutliveADestroyedPooler) {
    TestScene t([](Scene& s) {
        // The pooler and its front sit on separate objects, so one can be destroyed while the
        // other goes on living.
        s.CreateObject("Pooler").AddComponent<ObjectPooler>().pools = {
            {"Hit", ProbeTemplate("hit", nullptr), 2}};
        s.CreateObject("Spawner").AddComponent<SpawnerController>();
    });
    t.Frame();
    GameObject* hit = SpawnerController::Instance->SpawnFromPool("Hit", {}, Quat::Identity(), 1);
    ASSERT_NE(hit, nullptr);
    t.scene().Destroy(t.Get("Pooler"));
    t.Frame();
    EXPECT_EQ(ObjectPooler::Instance, nullptr);
    // The front has to notice that its pooler is gone and return null instead of following an old
    // pointer. Damage numbers, asked next, report 0.
    EXPECT_EQ(SpawnerController::Instance->SpawnFromPool("Hit", {}, Quat::Identity(), 1), nullptr);
    EXPECT_EQ(DamageNumbers::SpawnDamage(5, {}, 1), 0);
    // Destroying a copy whose queue no longer exists must not reach back into the pooler.
    t.scene().Destroy(*hit);
    t.Frame();
    EXPECT_NE(t.Find("hit"), nullptr);  // the other copy stays in the scene
}

TEST(ObjectPooler, InstancesLiveWithTheirScene) {
    {
        // An empty list is enough here, since both instances belong to the components and not to
        // the pools. The inner block ends the scene before the last two checks.
        PoolScene p({});
        EXPECT_NE(ObjectPooler::Instance, nullptr);
        EXPECT_NE(SpawnerController::Instance, nullptr);
    }
    EXPECT_EQ(ObjectPooler::Instance, nullptr);
    EXPECT_EQ(SpawnerController::Instance, nullptr);
}

}  // namespace
