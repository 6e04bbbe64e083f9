#pragma once
#include <string>

#include "game/enemies/EnemyBase.h"

namespace eng {
class Transform;
}  // namespace eng

// The trooper. It either rides a siege tower and shoots from its top once the tower has
// arrived, or walks to a random stop point between `firstPosX` and `secondPosX` (mirrored on
// the left side) and shoots from there. It always shoots toward the castle's side and never
// turns to the knight. When its tower is destroyed it drops to `landPosY`, leaves the tower
// and fights on foot.
class TrooperController : public EnemyBase {
public:
    static constexpr float kSiegeFallSpeed = 4.85f;

    TrooperController();

    void Start() override;
    void Update() override;

    // ---- Scheduled by name ----
    void Throw();

    // ---- Called by the siege tower ----
    void SetReachSiegeDes();
    void SetSiegeTowerDestroyed();

    // ---- Queries ----
    // The wave this trooper counts for, also after it has left its tower (nullptr: none).
    const eng::GameObject* GetWave() const { return waveMember; }

    // ---- Steps of the update ----
    void Run();
    void Fall();
    // The ground attack.
    void Attack();
    void CheckEndAttack() override;

    // ---- Scene values ----
    std::string weapon;
    eng::Transform* throwPos = nullptr;
    float throwTime = 0.45f;
    bool isOnSiegeTower = false;
    float landPosY = 0;
    // The bool parameter and the state of the ground attack.
    std::string attackCondition = "isSiegeAttacking";
    std::string attackName = "SiegeAttack";
    float firstPosX = 5;
    float secondPosX = 8;

    // ---- State ----
    bool isReachDes = false;
    bool isReachSiegeDes = false;
    bool isSiegeTowerDestroyed = false;
    float desPosX = 0;

protected:
    std::string_view AttackParameter() const override { return attackCondition; }
    void OnHurtEnded() override;

private:
    void UpdateOnTower();
    void Land();
};
