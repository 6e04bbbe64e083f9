#pragma once

class Constants;

// The building blocks of the knight's statistics. Everything is single precision and every
// step is rounded as it is written, so results match to the bit on every machine (the
// target is built without floating-point contraction).
namespace StatFormulas {

// MIN + ((MAX - MIN) * n) / 10: MIN at upgrade level 0, MAX at 10.
float Rise(float min, float max, int n);
// MAX + ((MAX - MIN) * n) / -10: MAX at level 0, MIN at 10 (cool-downs, recover intervals).
float Fall(float min, float max, int n);
// 0 until the first upgrade, then Rise; level 1 already gives MIN plus a tenth of the span.
float Bonus(float min, float max, int n);
// Nearest whole number, halves to the even neighbour.
float Nearest(float x);

// Base values by knight level: a step per level from 2 up, larger in higher bands of five.
float BaseDamage(const Constants& c, int level);
float BaseHealth(const Constants& c, int level);
float BaseEnergy(const Constants& c, int level);
float BaseLevelExp(const Constants& c, int level);

}  // namespace StatFormulas
