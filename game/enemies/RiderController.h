#pragma once
#include "game/enemies/EnemyBase.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// The rider: a monster mount with a skeleton warrior on its back. It gallops back and forth
// across the whole field, turning at x = +-limitPosX, and the skeleton strikes the knight at
// most once per pass, when he is ahead and within reach. The mount never stops, not for a
// blow, not for the castle. The skeleton's animator is the one that attacks, hurts and dies.
class RiderController : public EnemyBase {
public:
    void Start() override;
    void Update() override;

    // ---- Queries ----
    // The knight is ahead and within reach.
    bool CanAttack() const;

    // ---- Steps of the update ----
    void Run();
    void CheckEndAttack() override;

    // ---- Scene values ----
    eng::GameObject* alienMonster = nullptr;     // the mount, with its own animator
    eng::GameObject* skeletonWarrior = nullptr;  // the rider, with its own animator and sword
    // The builder's kind table takes the same value.
    static constexpr float kAttackDistance = 1.2f;
    float attackDistance = kAttackDistance;
    float limitPosX = 14;

    // ---- State ----
    eng::Animator* alienMonsterAnim = nullptr;
    eng::Animator* skeletonAnim = nullptr;
    bool isTurnAttackUsed = false;

protected:
    // The skeleton falls off and the mount stops where it is.
    void Die() override;
    // The mount's body stays where it stopped, without a skull.
    bool LeavesSkull() const override { return false; }
};
