#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace eng {

// Headless driver for tests, benchmarks and tools: builds a scene from a function, makes it
// the active scene at once (all Awakes and OnEnables done), then runs frames on demand.
// Resets the clock (time 0, scale 1), the random seed and the scene manager on construction
// and again on destruction, so tests do not leak into each other. Button handlers are plain
// methods: find the component and call them between frames.
//
//   TestScene t([](Scene& s) { s.CreateObject("Knight").AddComponent<Mover>(); });
//   t.RunSeconds(1.5f);
//   EXPECT_NEAR(t.Get("Knight").transform().position().x, 3.0f, 1e-4f);
class TestScene {
public:
    using Builder = SceneManager::Builder;

    explicit TestScene(Builder build, std::uint64_t seed = 1, int buildIndex = 0, std::string name = "Test");
    ~TestScene();
    TestScene(const TestScene&) = delete;
    TestScene& operator=(const TestScene&) = delete;

    // The active scene (changes after a load).
    Scene& scene() const;
    // Registers another scene for loads by index.
    void Register(int buildIndex, std::string name, Builder build);
    // Loads a scene now, without waiting for a frame boundary.
    void LoadNow(int buildIndex);

    void Frame() { Engine::Frame(); }
    void RunFrames(int n) { Engine::RunFrames(n); }
    void RunSeconds(float seconds) { Engine::RunSeconds(seconds); }
    // Runs frames until `done()` holds or `maxFrames` have run; returns whether it held.
    template <class Pred>
    bool RunUntil(Pred done, int maxFrames = 60 * 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Engine::Frame();
        }
        return done();
    }

    GameObject* Find(std::string_view name) const { return scene().FindObject(name); }
    // The named object; asserts that it exists.
    GameObject& Get(std::string_view name) const;
    template <class T>
    T* FindComponent() const {
        return scene().FindComponent<T>();
    }
    // The first T in the scene; asserts that there is one.
    template <class T>
    T& Get() const {
        T* p = scene().FindComponent<T>();
        ENG_ASSERT(p, "TestScene::Get: no such component in the scene");
        return *p;
    }
};

}  // namespace eng
