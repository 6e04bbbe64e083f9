#pragma once
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class Collider2D;
}

// What the enemies' weapons and missiles share: their damage grows with the level, and every
// blow leaves an effect on the struck collider's box, at its point nearest to the weapon.
namespace WeaponHits {

// Lift of the effect above the struck point.
inline constexpr float kBloodLift = 0.05f;
inline constexpr float kSwordDustLift = 0.05f;
inline constexpr float kArrowDustLift = 0.1f;

// A scene or template damage scaled by the level's difficulty, made whole with halves to even.
float ScaledDamage(float damage);

// Takes `tag` from the pool at the point of `struck`'s box nearest to `weaponPosition`, raised
// by `lift` and moved by `shiftX`, at depth 0.
void SpawnEffect(std::string_view tag, const eng::Collider2D& struck, eng::Vec3 weaponPosition, float lift,
                 float shiftX = 0);

// The knight's damage interface, on the knight found on the collider's object or an ancestor.
// False when there is no knight there.
bool HurtKnight(const eng::Collider2D& knightCollider, float damage);
// The castle's damage interface, on the collider's own object, struck by a weapon at x
// `weaponX` (the side the HUD warns of). False without a castle there.
bool HurtCastle(const eng::Collider2D& castleCollider, float damage, float weaponX);

}  // namespace WeaponHits
