#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "tests/game/knight/KnightTestScene.h"

// Counts every allocation made through operator new in this test program.
static std::atomic<long> gAllocations{0};
void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

}  // namespace
}  // namespace knight_test
