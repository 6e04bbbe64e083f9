/*
 * Every draw steps one shared generator, so the results after a given Seed depend on the order and
 * number of all calls, whichever function makes them. Float draws scale the top 24 bits of one
 * output, while integer ranges may use several outputs or none. Nothing here locks the state.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace eng::Random {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;  // odd, fixed stream

struct Pcg32 {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    std::uint32_t Next() {
        const std::uint64_t old = state;
        state = old * kMultiplier + kIncrement;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask keeps the left shift at 0 when rot is 0; shifting by 32 would be undefined.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& Gen() {
    static Pcg32 gen;
    return gen;
}
}  // namespace

void Seed(std::uint64_t seed) {
    Pcg32& g = Gen();
    g.state = 0;
    g.Next();
    g.state += seed;
    g.Next();
}

std::uint32_t NextUInt() { return Gen().Next(); }

float Value() {
    // 24 bits fit a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

float Range(float min, float max) {
    const float t = Value();
    if (t >= 1.0f) return max;
    return min + (max - min) * t;
}

float RangeHalfOpen(float min, float maxExclusive) {
    const float t = static_cast<float>(Gen().Next() >> 8) / 16777216.0f;
    const float v = min + (maxExclusive - min) * t;
    // Rounding can land on the excluded end: in [1, 2) the largest t gives 2.
    return (v >= maxExclusive && maxExclusive > min) ? std::nextafter(maxExclusive, min) : v;
}

int Range(int min, int maxExclusive) {
    // An empty range consumes no draw.
    if (maxExclusive <= min) return min;
    // Widened first, since the full int span overflows int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-shift with rejection keeps every value equally likely.
    std::uint64_t m = static_cast<std::uint64_t>(Gen().Next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span: for span 3 it is 1, so only low 0 is redrawn.
        const auto threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Gen().Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

}  // namespace eng::Random
