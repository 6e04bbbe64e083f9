#pragma once
#include "engine/core/Math.h"

// Floating damage numbers: one pooled digit object per character of the value's text, read
// left to right from the hit object's x. Shared by the knight, the enemies, the siege tower
// and the castle, whose SpawnDamage calls it with their own height.
namespace DamageNumbers {

// Horizontal step from one character to the next.
inline constexpr float kCharacterStep = 0.3f;
// Height of the first digit above the hit object: the knight, the enemies and the tower...
inline constexpr float kHeightOverCharacter = 1.8f;
// ...and the castle.
inline constexpr float kHeightOverCastle = 1.0f;

// A number that would land on digits still on screen goes up a row, so "12" beside "12" never
// reads as "1212".
inline constexpr float kRowStep = 0.5f;
inline constexpr int kMaxRows = 4;

// Hands out "Number" + c for each character c of the damage's text (eng::FloatToText) at
// (x + 0.3 i, y + height + rows lifted, z) through Pools::Spawn. A character without a pool, such as the
// decimal point, shows nothing but still takes its step. Returns how many digits were shown.
int SpawnDamage(float damage, eng::Vec3 hitPosition, float height);

}  // namespace DamageNumbers
