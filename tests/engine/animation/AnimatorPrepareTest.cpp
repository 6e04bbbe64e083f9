#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"

// Counts every allocation made through operator new in this test program.
static std::atomic<long> gAllocations{0};
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace eng {
namespace {

constexpr float kDt = 1.0f / 16;
constexpr const char* kController = "animation/samples/swordsman.controller.json";

// A hidden swordsman, as a wave waiting to march: Body, Body/Sword (its collider added by the
// caller, maybe after the animator), Trail.
GameObject& Swordsman(Scene& s, const char* name, bool withBlade) {
    GameObject& root = s.CreateObject(name);
    root.SetActive(false);
    GameObject& body = s.CreateObject("Body", &root);
    GameObject& sword = s.CreateObject("Sword", &body);
    if (withBlade) sword.AddComponent<BoxCollider2D>(Vec2{1, 0.2f}).SetEnabled(false);
    s.CreateObject("Trail", &root).SetActive(false);
    EXPECT_TRUE(root.AddComponent<Animator>().SetController(kController));
    return root;
}

GameObject& Child(GameObject& root, const char* a, const char* b = nullptr) {
    GameObject* o = root.FindChild(a);
    return b ? *o->FindChild(b) : *o;
}

TEST(AnimatorPrepare, FirstActivationOfAPreparedAnimatorAllocatesNothing) {
    TestScene t([](Scene& s) {
        Swordsman(s, "Warmup", true);
        Swordsman(s, "Swordsman", true);
    });
    // The scene's and the physics world's own bookkeeping for showing such a tree, warmed on a
    // twin that then leaves its collider slot free.
    GameObject& warm = t.Get("Warmup");
    warm.SetActive(true);
    warm.GetComponent<Animator>()->Advance(kDt);
    t.scene().Destroy(warm);
    t.RunFrames(4);  // past a physics step, which frees the slot

    GameObject& root = t.Get("Swordsman");
    Animator& anim = *root.GetComponent<Animator>();
    anim.Prepare();
    anim.Prepare();  // idempotent
    const long before = gAllocations.load();
    root.SetActive(true);
    anim.SetBool("isAttacking", true);
    for (int i = 0; i < 5; ++i) anim.Advance(kDt);
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_TRUE(anim.IsName("Attack"));
    EXPECT_TRUE(Child(root, "Trail").activeSelf());
    EXPECT_TRUE(Child(root, "Body", "Sword").GetComponent<BoxCollider2D>()->enabled());
}

// Prepared before the builder finished: the collider and the trail's visibility set afterwards
// are what the animator drives and restores once it runs, and nothing is reported missing.
TEST(AnimatorPrepare, HierarchyChangedAfterPrepareIsBoundWhenItFirstRuns) {
    std::vector<std::string> lines;
    auto old = Log::SetSink([&lines](std::string_view l) { lines.emplace_back(l); });
    TestScene t([](Scene& s) { Swordsman(s, "Swordsman", false); });
    GameObject& root = t.Get("Swordsman");
    Animator& anim = *root.GetComponent<Animator>();
    anim.Prepare();
    auto& blade = Child(root, "Body", "Sword").AddComponent<BoxCollider2D>(Vec2{1, 0.2f});
    blade.SetEnabled(false);

    root.SetActive(true);
    anim.SetBool("isAttacking", true);
    for (int i = 0; i < 5; ++i) anim.Advance(kDt);
    EXPECT_TRUE(blade.enabled());
    anim.SetBool("isAttacking", false);
    for (int i = 0; i < 6; ++i) anim.Advance(kDt);
    EXPECT_TRUE(anim.IsName("Idle"));
    EXPECT_FALSE(blade.enabled());
    EXPECT_FALSE(Child(root, "Trail").activeSelf());
    Log::SetSink(old);
    for (const std::string& l : lines) EXPECT_EQ(l.find("no collider"), std::string::npos) << l;
}

}  // namespace
}  // namespace eng
