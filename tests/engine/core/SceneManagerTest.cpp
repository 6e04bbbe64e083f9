// Scene loads by index: replacement of every object, dropped calls, asynchronous progress.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TestScene.h"
#include "engine/time/Scheduler.h"
#include "tests/engine/core/EventLog.h"

using eng::GameObject;
using eng::Scene;
using eng::SceneManager;
using eng::TestScene;
using test::Events;

namespace {

// Matches whole entries only, in the event list that the scene's components and the tests share.
bool Logged(const std::string& line) {
    return std::find(Events().begin(), Events().end(), line) != Events().end();
}

// Schedules a call and a sequence that would outlive its scene.
class Timer : public eng::Component {
public:
    // Invoke finds its target by text, so "Ring" has to be exposed before Start asks for it.
    Timer() {
        ExposeMethod("Ring", [] { Events().push_back("Ring"); });
    }
    void Start() override {
        Invoke("Ring", 1.0f);
        StartCoroutine(Later());
    }
    eng::Routine Later() {
        co_await eng::WaitForSeconds{1.0f};
        Events().push_back("Later");
    }
};

class SceneManagerTest : public ::testing::Test {
protected:
    // The list outlives a single test, so entries left by an earlier one would make Logged answer
    // wrongly.
    void SetUp() override { Events().clear(); }
    static void BuildKingdom(Scene& s) { s.CreateObject("Kingdom"); }
};

TEST_F(SceneManagerTest, LoadReplacesEveryObjectAtTheNextFrameAndDropsPendingCalls) {
    TestScene t([](Scene& s) {
        s.CreateObject("Loading").AddComponent<Timer>();
        s.CreateObject("Camera");
    });
    t.Register(1, "Kingdom", BuildKingdom);
    t.Frame();  // Timer starts and schedules
    // One entry is the Invoke and the other the coroutine waiting in Later; both are due after one
    // second.
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 2u);

    // The call only requests the load. Objects stay alive for the rest of the current frame, so
    // code that asks for a load can still use its own scene.
    SceneManager::Get().LoadScene(1);
    EXPECT_NE(t.Find("Loading"), nullptr);  // not before the frame boundary
    t.Frame();
    EXPECT_EQ(t.scene().buildIndex(), 1);
    EXPECT_EQ(t.scene().name(), "Kingdom");
    EXPECT_EQ(t.Find("Loading"), nullptr);
    EXPECT_EQ(t.Find("Camera"), nullptr);
    EXPECT_NE(t.Find("Kingdom"), nullptr);
    EXPECT_EQ(t.scene().scheduler().pendingCount(), 0u);
    // Two seconds go well past the one-second delay, so a call that had survived the load would
    // have been logged by now.
    t.RunSeconds(2);
    EXPECT_FALSE(Logged("Ring"));
    EXPECT_FALSE(Logged("Later"));

    // Loading the same index again builds a fresh copy.
    GameObject* before = t.Find("Kingdom");
    SceneManager::Get().LoadScene(1);
    t.Frame();
    ASSERT_NE(t.Find("Kingdom"), nullptr);
    // A single root shows that the second load replaced the first Kingdom and did not add another
    // beside it.
    EXPECT_EQ(t.scene().RootObjects().size(), 1u);
    (void)before;
}

// Polls the load like a loading screen: one reading per frame.
class LoadBar : public eng::Component {
public:
    // Not owned, and used without a null check, so the builder must set it before the coroutine
    // first runs.
    std::vector<float>* readings = nullptr;
    void Start() override { StartCoroutine(Load()); }
    eng::Routine Load() {
        auto op = SceneManager::Get().LoadSceneAsync(1);
        // The reading is taken before the wait, so the first one shows the progress at the moment
        // of the request.
        while (!op->isDone()) {
            readings->push_back(op->progress());
            co_await eng::NextFrame{};
        }
    }
};

TEST_F(SceneManagerTest, AsyncLoadReportsProgressUpToNineTenthsThenReplacesTheScene) {
    // The readings belong to the test and not to LoadBar, because the load destroys that component
    // with its scene and the values are examined afterwards.
    auto readings = std::make_shared<std::vector<float>>();
    TestScene t([readings](Scene& s) {
        s.CreateObject("Loading").AddComponent<LoadBar>().readings = readings.get();
    });
    t.Register(1, "Kingdom", BuildKingdom);
    ASSERT_TRUE(t.RunUntil([&] { return t.scene().buildIndex() == 1; }, 20));
    ASSERT_GE(readings->size(), 3u);
    EXPECT_EQ(readings->front(), 0.0f);
    // Each reading must be higher than the one before; a frame without progress would fail.
    for (std::size_t i = 1; i < readings->size(); ++i) EXPECT_GT((*readings)[i], (*readings)[i - 1]);
    // The last value seen is 0.9 and not 1, since the polling object goes away when the new scene
    // takes over.
    EXPECT_FLOAT_EQ(readings->back(), 0.9f);
    EXPECT_NE(t.Find("Kingdom"), nullptr);
    EXPECT_EQ(t.Find("Loading"), nullptr);
}

TEST_F(SceneManagerTest, LoadOfAnUnknownIndexIsReportedAndKeepsTheCurrentScene) {
    TestScene t([](Scene& s) { s.CreateObject("Loading"); });
    eng::LogCapture log;
    // Even an unknown index yields an operation that can be polled. It ends as done, so a loop
    // like the one in LoadBar would not wait forever.
    auto op = SceneManager::Get().LoadSceneAsync(42);
    t.RunFrames(6);
    EXPECT_TRUE(op->isDone());
    EXPECT_NE(t.Find("Loading"), nullptr);
    EXPECT_TRUE(log.Contains("LoadScene: no scene with build index 42"));
    EXPECT_FALSE(SceneManager::Get().HasScene(42));
    // Index 0 is known although this test registers nothing itself.
    EXPECT_TRUE(SceneManager::Get().HasScene(0));
}

}  // namespace
