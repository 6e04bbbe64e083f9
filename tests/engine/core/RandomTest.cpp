// The seedable generator: ranges and replay by seed.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

TEST(Random, SameSeedGivesTheSameSequence) {
    // Seeding comes first in each call, so the two draws compared below do not depend on which
    // runs first. The argument types pick the overload: floats for the first hundred values, whole
    // numbers for the next.
    auto draw = [](std::uint64_t seed) {
        eng::Random::Seed(seed);
        std::vector<float> v;
        for (int i = 0; i < 100; ++i) v.push_back(eng::Random::Range(-5.0f, 5.0f));
        for (int i = 0; i < 100; ++i) v.push_back(static_cast<float>(eng::Random::Range(0, 7)));
        return v;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));
}

TEST(Random, FloatRangeStaysInsideAndReachesBothEnds) {
    eng::Random::Seed(7);
    // Both start outside the range on the wrong side, so the first draw replaces them.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 200000; ++i) {
        const float v = eng::Random::Range(4.0f, 5.0f);
        ASSERT_GE(v, 4.0f);
        ASSERT_LE(v, 5.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 4.001f);
    EXPECT_GT(hi, 4.999f);
    // A range of no width gives back its one value.
    EXPECT_EQ(eng::Random::Range(3.0f, 3.0f), 3.0f);

    // Both ends can come out exactly: scan the raw 24-bit grid's extremes through Value().
    eng::Random::Seed(1);
    // A 24-bit grid has about 16.8 million steps, so 60 million draws land on a given one between
    // three and four times on average. The fixed seed makes the outcome repeat, and the loop stops
    // once both ends were seen.
    bool zero = false, one = false;
    for (int i = 0; i < 60000000 && !(zero && one); ++i) {
        const float v = eng::Random::Value();
        zero |= v == 0.0f;
        one |= v == 1.0f;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(one);
}

TEST(Random, WholeRangeExcludesItsUpperBoundAndHalfOpenFloatToo) {
    eng::Random::Seed(3);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        const int v = eng::Random::Range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(eng::Random::Range(5, 5), 5);
    EXPECT_EQ(eng::Random::Range(5, 2), 5);
    // The upper bound is excluded strictly here, unlike in the float Range above, which may return
    // it.
    for (int i = 0; i < 100000; ++i) {
        const float v = eng::Random::RangeHalfOpen(1.0f, 4.0f);
        ASSERT_GE(v, 1.0f);
        ASSERT_LT(v, 4.0f);
    }
}

}  // namespace
