#pragma once
#include <cstdint>

namespace eng {

// The one random generator of the game (PCG32). Seedable, so a run can be replayed; the
// sequence for a given seed is the same on every machine. Starts from a fixed seed.
namespace Random {
void Seed(std::uint64_t seed);
// Uniform in [min, max], both ends included (2^24 evenly spaced steps).
float Range(float min, float max);
// Uniform in [min, maxExclusive): for draws the game describes as "r in [1, 4)".
float RangeHalfOpen(float min, float maxExclusive);
// Uniform integer in [min, maxExclusive), as the game's callers expect for whole ranges
// (Range(0, 3) gives 0, 1 or 2). Returns min when the range is empty.
int Range(int min, int maxExclusive);
float Value();  // [0, 1]
// Raw 32 random bits (tools, hashing).
std::uint32_t NextUInt();
}  // namespace Random

}  // namespace eng
