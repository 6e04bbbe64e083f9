#pragma once
#include <cstdint>

namespace eng {

// The one random generator of the game. Seedable, so a run can be replayed.
namespace Random {
void Seed(std::uint64_t seed);
// Uniform in [min, max], both ends included.
float Range(float min, float max);
// Uniform integer in [min, max), as the game's callers expect for whole ranges.
int Range(int min, int maxExclusive);
float Value();  // [0, 1]
}  // namespace Random

}  // namespace eng
