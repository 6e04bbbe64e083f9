#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "game/enemies/MeleeController.h"
#include "tests/game/knight/KnightTestScene.h"

// Counts every allocation made through operator new in this test program. Kept out of line:
// once inlined, GCC pairs the free() below with the call to operator new and warns.
static std::atomic<long> gAllocations{0};
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace knight_test {
namespace {

// Once every pooled object has been out and every scheduled call has run once, a busy
// stretch of play (running, a combo, a skill with its cover and energy recovery, a jump with
// its landing) allocates nothing.
TEST_F(KnightTest, PlayAllocatesNothingOnceWarm) {
    Build();
    spawned_.reserve(4096);
    Settle();
    auto cycle = [&] {
        k_->OnButtonMoveRightPressed();
        Frames(30);
        k_->OnButtonMoveRightUnPressed();
        k_->OnButtonMoveLeftPressed();
        Frames(30);
        k_->OnButtonMoveLeftUnPressed();
        for (int i = 0; i < 3; ++i) k_->OnButtonAttackPressed();
        ASSERT_TRUE(RunUntil([&] { return !k_->isAttacking; }, 240));
        k_->OnButtonSkillPressed(1);
        ASSERT_TRUE(RunUntil([&] { return !k_->isUsingSkill; }, 240));
        k_->OnButtonJumpPressed();
        ASSERT_TRUE(RunUntil([&] { return !k_->isGrounded; }, 60));
        ASSERT_TRUE(RunUntil([&] { return k_->isGrounded; }, 600));
        Frames(60);
    };
    for (int i = 0; i < 5; ++i) cycle();
    const long before = gAllocations.load();
    cycle();
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_GT(Count("LightningBall"), 5);
}

// Blows both ways: an enemy steps into the blade and out again while the knight takes hits,
// shows their digits and recovers. Once warm, none of it allocates.
TEST_F(KnightTest, BlowsGivenAndTakenAllocateNothingOnceWarm) {
    MeleeController* enemy = nullptr;
    Build(KnightOptions().Extra([&](eng::Scene& s) {
        eng::GameObject& body = s.CreateObject("Enemy");
        body.SetTag("Enemy");
        body.transform().SetPosition({-20, 1, 0});
        enemy = &body.AddComponent<MeleeController>();
        enemy->health = 100000;
        enemy->speed = 0;
        body.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 2}).SetTrigger(true);
    }));
    spawned_.reserve(4096);
    Settle();
    auto cycle = [&] {
        const eng::Vec3 blade = sword_->transform().position();
        enemy->transform().SetPosition({blade.x - 0.6f, blade.y, 0});
        k_->OnButtonAttackPressed();
        Frames(20);
        enemy->transform().SetPosition({-20, 1, 0});
        Frames(5);
        k_->TakeDamage(13);
        Frames(150);
    };
    for (int i = 0; i < 3; ++i) cycle();
    const float health = enemy->health;
    const long before = gAllocations.load();
    cycle();
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_LT(enemy->health, health) << "the blade struck";
    EXPECT_FALSE(k_->isDead);
}

}  // namespace
}  // namespace knight_test
