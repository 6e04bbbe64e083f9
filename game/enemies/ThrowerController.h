#pragma once
#include <string>

#include "game/enemies/EnemyBase.h"

namespace eng {
class Collider2D;
class Transform;
}  // namespace eng
class KnightController;

// The hunter-thrower. It walks toward the castle's side until the knight comes into its
// trigger, then keeps within throwing reach of him and throws its weapon (a pooled missile)
// the way it faces, from where his sword can answer. The castle does not stop it.
class ThrowerController : public EnemyBase {
public:
    // Sits on a child whose trigger spans the throwing reach (and the knight's jumps), so the
    // thrower notices him there and not only when its narrow body runs into him. The child is
    // left untagged: blows and pickups never take it for the body.
    class Lookout : public eng::Component {
    public:
        explicit Lookout(ThrowerController& owner) : owner_(&owner) {}
        void OnTriggerEnter2D(eng::Collider2D& other) override { owner_->OnTriggerEnter2D(other); }

    private:
        ThrowerController* owner_;
    };

    ThrowerController();

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- Scheduled by name ----
    // The missile leaves the hand; nothing if the attack was cut short before.
    void Throw();

    // ---- Queries ----
    // Within throwing reach of the knight, and standing where his blows can answer.
    bool CanAttack() const;
    // The farthest |x| from which it throws: the knight's limit plus `knightReach`; none (0) while
    // there is no knight.
    float StopLimitX() const;

    // ---- Steps of the update ----
    void Run();
    void chaseEnemy();
    void standStill();
    void CheckEndAttack() override;

    // ---- Scene values ----
    std::string weapon;  // pool tag of the missile
    eng::Transform* throwPos = nullptr;
    float throwTime = 0.34f;
    // The builder's kind table takes the same value (one statement of the thrower's reach).
    static constexpr float kAttackDistance = 5;
    float attackDistance = kAttackDistance;
    // How far beyond his own limit the knight's every swing still lands on a foe. A thrower that
    // stopped farther out could throw for ever and its wave would never end.
    float knightReach = 1.0f;

    // ---- State ----
    bool isDetectEnemy = false;

protected:
    void OnHurtEnded() override;

private:
    const KnightController* knight_ = nullptr;
};
