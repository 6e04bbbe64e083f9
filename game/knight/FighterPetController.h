#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class Collider2D;
class GameObject;
class Transform;
}  // namespace eng

// A pet that fights beside the knight. It follows him like FollowerPetController until a live enemy
// touches its detection trigger; that enemy stays its target, nearer ones notwithstanding,
// until the pet stands by its body. It chases the target, and within `attackDistance` plays
// one "Attack" after another while the enemy lives (its PetSwordController deals the blows).
class FighterPetController : public eng::Component {
public:
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerStay2D(eng::Collider2D& other) override;

    // Whether the enemy behind `object` has fallen: the first enemy component found on it or an
    // ancestor says so. An object with none never counts as dead.
    static bool IsEnemyDead(const eng::GameObject& object);

    eng::Transform* knight = nullptr;
    float distance = 1.5f;
    float speed = 3;
    float chaseSpeed = 4;
    float attackDistance = 1;
    eng::Animator* anim = nullptr;

    // ---- State ----
    eng::GameObject* enemy = nullptr;
    bool isDetectEnemy = false;
    bool isAttacking = false;

private:
    void Detect(eng::Collider2D& other);
    void Follow();
    void Chase();
    void Release();
    void CheckEndAttack();
    // Enemies are hidden, not destroyed, when they are done; this guards against one that is.
    bool EnemyStillExists() const;
};
