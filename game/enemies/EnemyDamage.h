#pragma once
#include <span>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace eng {
class Animator;
class Canvas;
class Component;
class GameObject;
class Image;
class Transform;
}  // namespace eng

// The rules that every enemy kind follows when it is hurt, poisoned or killed, kept in one
// place so the melee enemy, its variants and the siege tower cannot drift apart. Each enemy
// component keeps its own fields and calls these with them.
namespace EnemyDamage {

// The hit window keeps a flame or a whirl of blows from melting an enemy in one frame.
inline constexpr float kHitWindow = 0.125f;
// How long a body lies on the field before it is removed.
inline constexpr float kRemoveDelay = 4.25f;
// A slain enemy never gives more experience than this, however hard the level.
inline constexpr float kMaxExp = 40;
// Digits float this far above an enemy's origin.
inline constexpr float kNumberHeight = 1.8f;

// The level's difficulty factor, 1 where there is no level manager.
float LevelDifficulty();
// A scene value (health, weapon damage) scaled by the difficulty and made whole, halves to even.
float ScaledByDifficulty(float value);
// Experience scaled the same way, capped at kMaxExp.
float ScaledExp(float exp);

// True when a blow at the current game time lies outside the window of the last accepted one;
// the accepted blow then opens a new window.
bool PassHitWindow(float& lastCollideTime);

// Health bar fill after a loss.
void ShowHealth(eng::Image* healthBar, float health, float startHealth);
// A loss of `amount` (a blow or a poison tick): health down, bar and digits over the enemy at
// `at` updated. True when no health is left.
bool LoseHealth(float& health, float amount, eng::Image* healthBar, float startHealth, eng::Vec3 at);
// Rising digits over the enemy.
void SpawnDamage(float damage, eng::Vec3 enemyPosition);
// coins[0] silver coins, coins[1] golden coins, coins[2] diamonds; later entries drop nothing.
void SpawnCoins(std::span<const int> coins, eng::Vec3 at);
void SpawnSkull(eng::Vec3 at);
void PlayHitSound();
// The bar goes away with the body: canvas off, shadow hidden (either may be missing).
void HideHud(eng::Canvas* canvas, eng::GameObject* shadow);

// The death report: the wave found on `waveMember` or its nearest ancestor counts one enemy
// less, the knight gains `exp`, and the enemy's "Deactive" runs kRemoveDelay seconds later.
// `waveMember` defaults to the enemy's own object; an enemy that has left its wave's hierarchy
// passes an object that is still in it.
void ReportDeath(eng::Component& enemy, float exp, const eng::GameObject* waveMember = nullptr);

// Chance of an attacking enemy to keep attacking through a blow, by its difficulty (1..3).
float AttackChance(int difficult);
// Whether a blow interrupts: always draws one random number first, so the sequence of draws
// does not depend on the state. A walking enemy is always interrupted, and so is the killing
// blow; an attack is broken with probability 1 - AttackChance(difficult). Never while hurt.
bool IsInterrupted(bool isHurt, bool isAttacking, bool isDead, int difficult);

// An animation state has ended: current on layer 0, past its end, not blending away.
bool HasAnimationEnded(const eng::Animator* anim, std::string_view stateName);

// Facing is the sign of the x scale; which sign is right depends on the art.
bool FacesRight(bool isOriginalRight, const eng::Transform& t);
// Turning negates the x scale and keeps y and z.
void Turn(eng::Transform& t);
// Turns to face `targetX` (the knight); at the same x the enemy faces left.
void FaceTowards(eng::Transform& t, bool isOriginalRight, float targetX);

// A slow-down neither stacks nor refreshes: while `isSlowDowned` another is ignored. Otherwise
// `fraction` of the speed goes (0.3 takes 30 %) and the enemy's "RecoverSpeed" runs `seconds` later.
void SlowDown(eng::Component& enemy, bool& isSlowDowned, float& speed, float fraction, float seconds);

}  // namespace EnemyDamage
