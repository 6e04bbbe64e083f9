#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace eng {
class Camera;
class GameObject;
class Scene;
}  // namespace eng
class MeleeController;
class ThrowerController;
class PatrollerController;
class TrooperController;
class RammerController;
class RiderController;
class SiegeTowerController;
class CoinController;
class BarrelController;
class KnightController;
class CastleWarnings;

// Who plays: the expert sees the whole field at once and acts on it within the frame; the
// casual player is the reference the levels are balanced on, a person with a phone:
//
//  - sees only what the camera shows and the HUD tells (bars, cooldown covers, the mode the
//    switch shows, the castle bar and the edge arrows that point to where it is struck): a foe
//    off the screen is not known, however near, so a castle struck out of sight is found by
//    its arrow (or its bar dropping) and looked for on that side;
//  - acts on what it saw `reactionMs` ago (250 ms: a practised thumb's reaction to a seen
//    event), deciding at most every 100 ms (looking, then pressing, is not faster);
//  - presses no button more than 6 times a second (a thumb tapping one button hard);
//  - knows no hidden timer: it remembers only what it did itself (when it last fired);
//  - uses what a player has: the cannon (switched to for a shot, then back), the defence boost
//    when hurt and the speed boost only to cover ground, when it will be taken.
// It draws no random numbers, so a seed plays the same every time and the game's own draws
// are left alone.
struct PlayerModel {
    enum class Kind { Expert, Casual };
    Kind kind = Kind::Expert;
    int reactionMs = 250;  // casual only
    static constexpr int kDecideEveryMs = 100;
    static constexpr int kPressesPerSecond = 6;

    static PlayerModel Expert() { return {}; }
    static PlayerModel Casual(int reactionMs = 250) { return {Kind::Casual, reactionMs}; }
    bool casual() const { return kind == Kind::Casual; }
    // "expert" or "casual".
    const char* name() const { return casual() ? "casual" : "expert"; }
    // From "expert" / "casual"; false for anything else.
    static bool Parse(const std::string& text, PlayerModel& out);
    static constexpr int kMaxReactionMs = 1000;
};

// Plays a level through the knight's on-screen buttons (eng::ScriptedInput bindings), so a
// cooldown cover or a hidden button refuses it exactly as it refuses a finger. Call Step once
// before every frame; the presses it makes are delivered at the start of that frame.
//
// The policy: pick a target among the live enemies (a thrower about to walk off the field
// first, then those at the castle wall or a siege tower in position, then the nearest, the
// side holding more of them preferred), walk to it, face it and swing at whatever stands in
// reach on the way; when swings stop hurting a foe, try it from closer, then from further off.
// A rider is never chased (it gallops as fast as the knight runs): he waits for it facing its
// way back and swings as it gallops through.
// Cast the owned skills that are off cooldown when enemies are near (waiting for the combo
// to end, since a cast is refused mid-swing), boost defence when hurt and speed when the
// target is far, and jump over a charging rider that can still strike, unless it is the last
// foe (jumped over every pass, it would never be beaten). Between waves, pick up the coins, coin bags
// and (when hurt) hearts lying on the field, then wait by the castle.
class LevelBot {
public:
    // Finds the level's enemies (they are built with the scene and never pooled).
    explicit LevelBot(eng::Scene& scene, PlayerModel player = {});
    void Step();
    // Lets go of every held button.
    void ReleaseAll();

    // One enemy of the field, as the bot sees it.
    struct Foe {
        eng::GameObject* object = nullptr;
        float x = 0;
        float y = 0;
        bool atCastle = false;
        bool rider = false;
        float health = 0;
        bool escaping = false;  // a thrower about to walk out of the knight's reach
        bool falling = false;   // still under its parachute
        // A rider galloping away from the knight: as fast as he is, it cannot be caught from
        // behind, only met when it comes back.
        bool receding = false;
        bool strikeLeft = false;  // a rider that has not struck in this pass yet
    };
    // The enemies alive and on the field now (those on the screen, for the casual player).
    const std::vector<Foe>& foes() const;

    // How near (x) the knight stands to swing at a target.
    static constexpr float kReach = 0.9f;

private:
    // The knight and the field as the player takes them in at one moment.
    struct Loot {
        float x = 0;
        bool heart = false;
    };
    struct Sight {
        int frame = 0;
        float kx = 0, health = 0, startHealth = 0, energy = 0, limitPosX = 0;
        bool facingRight = false, grounded = false, jumping = false, attacking = false;
        bool usingSkill = false, usingBuff = false, usingSpeedBoost = false, usingDefenseBoost = false;
        bool usingWings = true;
        bool skill1Cover = false, skill2Cover = false, skill3Cover = false, finalCover = false;
        bool speedBoostCover = false, defenseBoostCover = false, shootCover = false;
        float castleShare = 1;
        bool alertLeft = false, alertRight = false;  // the HUD's edge arrows
        std::vector<Foe> foes;
        std::vector<Loot> loot;
    };

    void Scan();
    void See(Sight& s);
    void Decide(const Sight& s);
    // The casual player's turn when nothing is seen, and its cannon; true when it acted.
    void Search(const Sight& s);
    // The side an edge arrow points to with no foe seen there (-1, 1), else 0.
    static int Alert(const Sight& s);
    // A cannon shot at a foe in sight ahead: switches to the cannon, fires, switches back; true
    // while it is pressing for one.
    bool CannonAtAny(const Sight& s, int toward);
    // On the way to `aim`: the boosts and the cannon.
    void Approach(const Sight& s, const Foe& aim, int toward, int near);
    // The x of the nearest coin, bag or heart lying on the field, if any.
    bool NearestLoot(const KnightController& k, float& x);
    bool NearestSeenLoot(const Sight& s, float& x) const;
    void FindLoot();
    void Hold(int dir);
    // Turns the knight toward `toward` (-1 left, 1 right) unless `facing` already, then stands
    // still; true once he stands.
    bool FaceThenStand(int toward, bool facing);
    // False when the player's thumb would not make this press yet.
    bool Tap(const char* binding);
    bool MayPress(const char* binding);

    std::vector<MeleeController*> e1_;
    std::vector<ThrowerController*> e2_;
    std::vector<PatrollerController*> e3_;
    std::vector<TrooperController*> e4_;
    std::vector<RammerController*> e5_;
    std::vector<RiderController*> e6_;
    std::vector<SiegeTowerController*> towers_;
    eng::Scene& scene_;
    PlayerModel player_;
    bool lootScanned_ = false;
    std::vector<CoinController*> coins_;
    std::vector<BarrelController*> barrels_;
    int held_ = 0;  // -1 left, 1 right
    int frame_ = 0;
    int lastAttack_ = -100;
    int lastSkill_ = -100;
    int turnFrames_ = 0;
    const eng::GameObject* swingTarget_ = nullptr;
    float swingHealth_ = 0;
    int swingSince_ = 0;
    int stallPhase_ = 0;

    // The casual player: what it saw, oldest first around the ring, and its thumb.
    eng::Camera* camera_ = nullptr;
    const CastleWarnings* warnings_ = nullptr;
    std::vector<Sight> seen_;
    int reactionFrames_ = 0;
    int decideEvery_ = 1;
    int pressGap_ = 0;
    std::array<int, 12> lastPress_{};
    int lastShot_ = -100000;  // when it last fired the cannon
    int switchWait_ = 0;      // until then the switch's change may not show yet
    float lastCastle_ = 1;    // the castle bar at the decision before
    int castleDroppedAt_ = -100000;
    int lastSeenSide_ = 0;  // where a foe was last seen, -1 left, 1 right
    int searchSide_ = 0;
    int searchSince_ = 0;
    bool searchFar_ = false;
};
