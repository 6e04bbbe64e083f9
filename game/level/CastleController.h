#pragma once
#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Image;
}  // namespace eng

// The castle the knight defends. Its health grows with the level number; enemy weapons wear
// it down, and when it falls the princess mourns and the level is lost. It can be revived
// once per level and shielded for a while (after a revive) or for good (once the knight has
// died, so one loss never turns into two).
class CastleController : public eng::Component {
public:
    static constexpr float kReviveHealthShare = 0.6f;
    static constexpr float kReviveProtectionSeconds = 5.0f;

    // The live castle; set in Awake.
    static CastleController* Instance;

    // Scene content: the health-bar canvas (hidden while the castle is down), its bar and the
    // princess standing on the walls.
    eng::GameObject* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    eng::GameObject* princess = nullptr;

    CastleController();
    ~CastleController() override;
    void Awake() override;
    // Health from the level number; the visual stages of later levels.
    void Start() override;

    // A hit from an enemy weapon; ignored while the castle is down or shielded.
    void takeDamage(float damage);
    // Floating digits one unit above the castle.
    void SpawnDamage(float damage);
    // Shields the castle; with true the shield drops by itself 5 s later.
    void ActivateProtection(bool isUsedRevive);
    // Scheduled by name.
    void DeactivateProtection();
    // Stands the fallen castle up again with 60 % of its full health.
    void Revive();

    // Where the next blow comes from, told by the weapon just before it strikes. Only the HUD
    // reads it: which edge to warn at.
    void NoteBlowFrom(float weaponX);
    // -1 left, 1 right, 0 before any blow; the blows that took health, counted.
    int LastBlowSide() const { return lastBlowSide; }
    int BlowsTaken() const { return blowsTaken; }

    float GetHealth() const { return health; }
    float GetStartHealth() const { return startHealth; }

    // Full health of the castle in a level (0 is the kingdom).
    static float StartHealthForLevel(int level);

private:
    void ShowHealth();

    float health = 0;
    float startHealth = 0;
    bool canBeHurted = true;
    bool isDead = false;
    int lastBlowSide = 0;
    int blowsTaken = 0;
};
