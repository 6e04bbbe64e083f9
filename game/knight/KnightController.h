#pragma once
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace eng {
class Animator;
class Canvas;
class Collider2D;
class GameObject;
class Image;
class Rigidbody2D;
class Text;
class Transform;
}  // namespace eng

// The player's knight: on-screen button handlers, running, facing, the winged jump and the
// landing, recovery of health and energy, the cooldown covers over the buttons, the sword
// combo, skills, boosts, final skill and the wings/cannon switch, the blows he takes, his
// death and revival, experience and level-ups, and the pickups he collects.
//
// The class is large, so its definition is split by concern:
//   KnightController.cpp          set-up, per-frame loop, displays, recovery, covers
//   KnightControllerMovement.cpp  move buttons, running, jump and landing, sword model
//   KnightControllerCombat.cpp    sword combo, skills, boosts, final skill, switch, cannon
//   KnightControllerDamage.cpp    damage, death, revival, experience, moods, pickups
//
// The enemies aim at the knight's scene object, gameObject() of Instance.
//
// Every statistic is copied from the profile (KnightInfosController) once, in Start; the
// profile starts earlier (its execution order is lower), so the copies are its derived values.
class KnightController : public eng::Component {
public:
    // The knight of the scene; set in Awake.
    static KnightController* Instance;

    KnightController();
    ~KnightController() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The shoot cover follows game time on the physics clock.
    void FixedUpdate() override;
    void OnCollisionEnter2D(eng::Collision2D& collision) override;
    // Pickups: landed coins, coin bags and hearts; taken also by a dead knight.
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    // ---- Buttons (bound in the scene; each checks the state and otherwise does nothing) ----
    // The move buttons are held: bind their press and release (eng::Button onPress/onRelease).
    // The others act on the press. None looks at the cooldowns: the cover lying over a button
    // takes the touch while it is shown.
    void OnButtonMoveLeftPressed();
    void OnButtonMoveLeftUnPressed();
    void OnButtonMoveRightPressed();
    void OnButtonMoveRightUnPressed();
    // Wings mode: jump. Cannon mode: fire the back cannon.
    void OnButtonJumpPressed();
    void OnButtonAttackPressed();
    // 1 lightning ball, 2 ice spell, 3 tornado; other numbers are ignored.
    void OnButtonSkillPressed(int skill);
    void OnButtonSpeedBoostPressed();
    void OnButtonDefenseBoostPressed();
    void OnButtonFinalSkillPressed();
    void OnButtonSwitchPressed();

    // ---- Calls from other components ----
    // Lets go of both move buttons (the level's end does the same to the two flags).
    void StopMoving();
    // The ability shop changed the profile: take its new running speed.
    void UpdateSpeed();
    // Shows the sword model the profile has equipped.
    void UpdateSword();

    // ---- Movement steps ----
    void Run();
    // The take-off crouch; the lift-off (Jump) follows by name 0.215 s later.
    void ProcessJump();
    void Jump();

    // ---- Combat steps and queries ----
    // Whether layer 0 of the knight's animator is in the state `name`.
    bool IsSwordAttack(std::string_view name) const;
    // The combo step now playing (1..6), or 1 when no step is.
    int GetComboCount() const;
    void CheckStartSwordAttack(std::string_view name);
    void CheckEndAnimation();
    void CheckEndSwordAttack(std::string_view name, int attackComboCount);
    void CheckEndBuff(std::string_view name);
    void CheckEndSkillAttack(std::string_view name);
    void StopSwordAttack();
    void StopBuff();
    void StopSkillAttack();
    void PerformLightningBall();
    void PerformIceSpell();
    void PerformTornado();
    // Casts the tornado; kept for a binding of its own.
    void PerformSkill();
    void PerformBoomExplosion();
    void ResetUsingBoom();
    void DeActiveSpeedBoost();
    void DeActiveDefenseBoost();
    void PerformFinalSkill();
    void StopFinalSkill();
    // The jump button in cannon mode; the cannon fires at most once every 14 s.
    void ProcessShoot();
    // The switch and jump buttons and the shoot cover as the current mode wants them.
    void ShowModeButtons();
    // The mode buttons' art, loaded at Start: the switch is pressed in battle, where loading
    // would allocate.
    eng::Sprite toCannonSprite, toWingsSprite, jumpSprite, shootSprite;
    void LoadModeSprites();

    // ---- Damage, death, revival and experience ----
    // One blow of an enemy weapon, before the knight's defence. Dropped without a trace while
    // he is dead or protected; the blow that takes health to 0 kills and ends the level.
    void TakeDamage(float damage);
    // Rising digits over the knight.
    void SpawnDamage(float damage);
    // The same as ResetValues.
    void Revive();
    // Brings a dead knight back with 60 % of his health (after a rewarded video).
    void ResetValues();
    // Makes the knight unhurtable; after a revival the protection ends by itself 5 s later.
    void ActivateProtection(bool isUsedRevive);
    void DeactivateProtection();
    // Experience of a slain enemy; at most one level is gained per call.
    void AddExp(float enemyExp);
    // A mood after a beaten wave, chosen by the health left.
    void ExpressEmotion();
    // The mood ExpressEmotion shows: "Laugh" or "Smile" (a coin toss, drawn only then),
    // "Anxious", "Worry", or empty for none.
    std::string_view ChooseEmotion() const;
    bool GetDead() const { return isDead; }
    // Scheduled by name: the next coin bag or heart may be taken.
    void ResetSupplyCollect();

    static constexpr float kRevivedHealthShare = 0.6f;
    static constexpr float kReviveProtectionSeconds = 5;
    // One coin bag or heart per this many seconds.
    static constexpr float kSupplyLockSeconds = 2;
    static constexpr float kHeartHealthShare = 0.3f;

    // ---- Displays ----
    void RefreshHealthDisplay();
    void RefreshEnergyDisplay();
    // Local scale for the facing: the art faces left, so right is a negative x.
    void ApplyFacingScale();

    // Scale of the knight's art, by facing.
    static constexpr eng::Vec3 kFacingRightScale{-0.55f, 0.55f, 1};
    static constexpr eng::Vec3 kFacingLeftScale{0.55f, 0.55f, 1};
    static constexpr float kShootCoolDown = 14;
    static constexpr std::string_view kButtonSprites = "Graphic/UI/Buttons/";

    // ---- Scene references (set by the scene builder) ----
    eng::Canvas* canvas = nullptr;
    eng::Image* healthBar = nullptr;
    eng::Image* energyBar = nullptr;
    eng::Image* followHealthBar = nullptr;
    eng::Image* expBar = nullptr;
    eng::Text* txtLevel = nullptr;
    eng::Text* txtHealth = nullptr;
    eng::Text* txtEnergy = nullptr;
    eng::Image* btnSkill1Disable = nullptr;
    eng::Image* btnSkill2Disable = nullptr;
    eng::Image* btnSkill3Disable = nullptr;
    eng::Image* btnSpeedBoostDisable = nullptr;
    eng::Image* btnDefenseBoostDisable = nullptr;
    eng::Image* btnFinalDisable = nullptr;
    eng::Image* btnShootDisable = nullptr;
    eng::Image* btnSwitch = nullptr;
    eng::Image* btnJump = nullptr;
    eng::GameObject* princess = nullptr;
    eng::GameObject* vortex = nullptr;
    eng::GameObject* fireShield = nullptr;
    eng::GameObject* FireFlame = nullptr;
    eng::GameObject* wings = nullptr;
    eng::GameObject* backArm = nullptr;
    eng::GameObject* swords = nullptr;
    eng::GameObject* swordTrail = nullptr;
    eng::GameObject* shadow = nullptr;
    eng::Transform* skillPos1 = nullptr;
    eng::Transform* skillPos2 = nullptr;
    eng::Transform* skillPos3 = nullptr;
    eng::Transform* skillPos5 = nullptr;
    float skillTime = 0.3f;
    float limitPosX = 12;

    // ---- Engine components, looked up in Start ----
    eng::Animator* anim = nullptr;
    eng::Animator* wingAnim = nullptr;
    eng::Rigidbody2D* rigidBody = nullptr;

    // ---- State ----
    bool isRunning = false;
    bool isFacingRight = false;
    bool isJumping = false;
    bool isGrounded = true;
    bool isAttacking = false;
    bool canMove = true;
    bool isUsingBuff = false;
    bool isUsingSkill = false;
    bool isUsingSpeedBoost = false;
    bool isUsingDefenseBoost = false;
    bool isUsingWings = true;
    bool isUsingBoom = false;
    bool isUsingFinalSkill = false;
    bool canBeHurted = true;
    bool isDead = false;
    bool isSupplyCollected = false;
    bool isSkill1Disable = false;
    bool isSkill2Disable = false;
    bool isSkill3Disable = false;
    bool isSpeedBoostDisable = false;
    bool isDefenseBoostDisable = false;
    bool isFinalDisable = false;
    bool isShootingDisable = false;
    bool isButtonMoveLeftPressed = false;
    bool isButtonMoveRightPressed = false;
    // Between the jump press and the lift-off (the crouch).
    bool isTakingOff = false;

    float startHealth = 0;
    float health = 0;
    float recoverHealth = 0;
    float startEnergy = 0;
    float energy = 0;
    float recoverEnergy = 0;
    float defense = 0;
    float speed = 0;
    float exp = 0;
    float levelExp = 0;
    float expBonus = 0;
    float jumpForce = 6.5f;
    float speedBoostDuration = 0;
    float defenseBoostDuration = 0;
    float recoverHealthTime = 0;
    float recoverEnergyTime = 0;
    float recoverHealthDuration = 0;
    float recoverEnergyDuration = 0;
    float shootTime = 0;
    float lastShootTime = 0;
    int comboCount = 0;
    int totalCombo = 0;

private:
    // An animator state has ended: current on layer 0, past its end, not blending away.
    bool IsAnimationEnded(std::string_view name) const;
    // The four actions that hold the knight in place exclude each other, jumps and moving.
    bool IsBusy() const { return isAttacking || isUsingBuff || isUsingSkill || isUsingFinalSkill; }
    // Standing on the ground and not crouching for a jump. An action pressed in the crouch
    // could only start once he is in the air and would play there late, so it is refused.
    bool OnGround() const { return isGrounded && !isTakingOff; }
    static void ShowCover(eng::Image* cover);
    static void HideCover(eng::Image* cover);
    // One of the six frame-counted covers; `coolDown` is read from the profile each frame.
    static void DrainCover(bool& flag, eng::Image* cover, float coolDown);
    void Recover();
    void DrainCovers();
    // The profile's sword key ends in the model number n; child n - 1 of `swords` shows it.
    int EquippedSwordNumber() const;
    void ShowSword(int swordNumber, bool hideOthers);
    void CastSkill(eng::Transform* spawnPoint, std::string_view tag, bool rightIsNegative, float cost);
    // Registers the scheduled steps of KnightControllerDamage.cpp; called by the constructor.
    void ExposeDamageMethods();
    void Die();
    void CollectCoin(eng::Collider2D& coin);
    // A coin bag or a heart; false while the lock of the last one holds.
    bool TakeSupply(eng::Collider2D& supply, std::string_view effect);
    // Saves again when the level has already saved its end (won or lost).
    void SaveIfLevelEnded();
};
