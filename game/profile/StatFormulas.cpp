#include "game/profile/StatFormulas.h"

#include <algorithm>

#include "engine/core/Numbers.h"
#include "game/profile/Constants.h"

namespace StatFormulas {
namespace {

// Steps of the bands 2-5, 6-10, ..., 46-50; nothing is added above level 50.
constexpr float kDamageSteps[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
constexpr float kHealthSteps[] = {3, 4, 6, 7, 9, 10, 12, 13, 15, 16};
constexpr float kExpSteps[] = {18, 35, 50, 65, 85, 105, 125, 155, 185, 215};
constexpr int kLastSteppedLevel = 50;

float SumSteps(float start, const float (&steps)[10], int level) {
    float sum = start;
    // Levels past 50 add nothing, so a wild level from a save cannot make this loop long.
    const int last = std::min(level, kLastSteppedLevel);
    for (int i = 2; i <= last; ++i) sum += steps[i <= 5 ? 0 : (i - 1) / 5];
    return sum;
}

}  // namespace

float Rise(float min, float max, int n) {
    const float span = max - min;
    const float scaled = span * static_cast<float>(n);
    const float part = scaled / 10.0f;
    return min + part;
}

float Fall(float min, float max, int n) {
    const float span = max - min;
    const float scaled = span * static_cast<float>(n);
    const float part = scaled / -10.0f;
    return max + part;
}

float Bonus(float min, float max, int n) { return n <= 0 ? 0.0f : Rise(min, max, n); }

float Nearest(float x) { return eng::RoundToEven(x); }

float BaseDamage(const Constants& c, int level) {
    return SumSteps(c.KNIGHT_BASIC_DAMAGE, kDamageSteps, level);
}

float BaseHealth(const Constants& c, int level) {
    return SumSteps(c.KNIGHT_BASIC_HEALTH, kHealthSteps, level);
}

float BaseLevelExp(const Constants& c, int level) { return SumSteps(c.KNIGHT_BASIC_EXP, kExpSteps, level); }

float BaseEnergy(const Constants& c, int level) {
    // One point for every even level from 2 up, with no band limit. Past a thousand levels
    // (only a hand-edited save gets there) the sum is formed at once instead of by a long
    // loop; a float counting whole steps stops growing at 2^24, as the loop would.
    float sum = c.KNIGHT_BASIC_ENERGY;
    if (level <= 1000) {
        for (int i = 2; i <= level; i += 2) sum += 1.0f;
        return sum;
    }
    const double exact = static_cast<double>(sum) + level / 2;
    return static_cast<float>(std::min(exact, 16777216.0));
}

}  // namespace StatFormulas
