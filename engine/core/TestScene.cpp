/*
 * Drives the shared SceneManager for a headless run: the constructor clears it and the clock,
 * seeds the random numbers, then registers and loads the given builder. That state is global, so
 * two instances alive together would disturb each other.
 */
#include "engine/core/TestScene.h"

#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace eng {

TestScene::TestScene(Builder build, std::uint64_t seed, int buildIndex, std::string name) {
    SceneManager::Get().Reset();
    Time::Reset();
    // Seeded before the load, so random draws made while the scene builds repeat from run to run.
    Random::Seed(seed);
    SceneManager::Get().Register(buildIndex, std::move(name), std::move(build));
    LoadNow(buildIndex);
}

TestScene::~TestScene() {
    SceneManager::Get().Reset();
    Time::Reset();
}

Scene& TestScene::scene() const {
    Scene* s = SceneManager::Get().activeScene();
    ENG_ASSERT(s, "TestScene: no active scene");
    return *s;
}

void TestScene::Register(int buildIndex, std::string name, Builder build) {
    SceneManager::Get().Register(buildIndex, std::move(name), std::move(build));
}

void TestScene::LoadNow(int buildIndex) {
    SceneManager::Get().LoadScene(buildIndex);
    // LoadScene leaves no frames to count down, so one call is enough.
    SceneManager::Get().ProcessPending();
}

GameObject& TestScene::Get(std::string_view name) const {
    GameObject* o = scene().FindObject(name);
    ENG_ASSERT(o, "TestScene::Get: no object with that name");
    return *o;
}

}  // namespace eng
