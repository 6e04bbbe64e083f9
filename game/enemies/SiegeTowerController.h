#pragma once
#include "engine/core/Component.h"

namespace eng {
class Canvas;
class GameObject;
class Image;
}  // namespace eng

// A wooden tower on wheels that rolls in from its side of the field with troopers
// (TrooperController) on top, stops short of the castle at x = -6.6 or +6.6 and lets them shoot.
// Destroyed, it breaks apart: spikes and wheels play their end, planks fly, the troopers drop
// and fight on foot. It never attacks, gives no loot and never reports to its wave: its
// troopers' deaths are the ones that count.
class SiegeTowerController : public eng::Component {
public:
    static constexpr float kStopX = 6.6f;
    // How long the wreck stays after its destruction.
    static constexpr float kRemoveDelay = 3.25f;

    SiegeTowerController();

    void Start() override;
    void Update() override;

    // The tower's damage interface.
    void TakeDamage(float damage);

    void Run();
    void StopWheel();
    // The troopers start shooting from the top.
    void StartAttack();
    // Breaks the tower apart.
    void SetDead();
    void SpawnDamage(float damage);
    bool GetDesRight() const { return isDesRight; }
    // Scheduled by name.
    void Deactive();

    // ---- Scene values ----
    eng::Canvas* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    eng::GameObject* wheels = nullptr;    // children: Rotate, SiegeObjectController, CircleCollider2D
    eng::GameObject* spikes = nullptr;    // children: SiegeObjectController
    eng::GameObject* circles = nullptr;   // hidden at the destruction
    eng::GameObject* woods = nullptr;     // children: WoodController
    eng::GameObject* troopers = nullptr;  // children: TrooperController
    eng::GameObject* shadow = nullptr;
    bool isOriginalRight = false;
    float speed = 1;
    float health = 50;

    // ---- State ----
    bool isDesRight = false;
    bool isReachDes = false;
    float desPosX = 0;
    bool isDead = false;
    float lastCollideTime = 0;
    float startHealth = 0;
};
