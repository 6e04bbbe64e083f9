#pragma once
#include <string>

#include "game/enemies/EnemyBase.h"

namespace eng {
class Transform;
}  // namespace eng

// The patroller-thrower. It paces between two marks on its side of the field, `firstPosX` the
// outer and `secondPosX` the inner one, and at each mark turns to the knight and throws its
// weapon at him. It notices nothing: neither the knight's approach nor the castle.
class PatrollerController : public EnemyBase {
public:
    PatrollerController();

    void Start() override;
    void Update() override;

    // ---- Scheduled by name ----
    void Throw();

    // ---- Steps of the update ----
    // Throws at a mark and heads for the other one.
    void CheckAttackPos();
    void Attack();
    void Run();
    // Faces the way it walks next.
    void ChangeDirection();
    void CheckEndAttack() override;

    // ---- Scene values ----
    std::string weapon;
    eng::Transform* throwPos = nullptr;
    float throwTime = 0.34f;
    // Given for the right side of the field; an enemy on the left mirrors them at its start.
    float firstPosX = 12;
    float secondPosX = 6;

    // ---- State ----
    bool isDesSecondPosX = true;

protected:
    void OnBlow(bool landed) override;
};
