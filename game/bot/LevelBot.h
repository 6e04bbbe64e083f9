#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace eng {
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
    explicit LevelBot(eng::Scene& scene);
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
    // The enemies alive and on the field now.
    const std::vector<Foe>& foes() const { return foes_; }

    // How near (x) the knight stands to swing at a target.
    static constexpr float kReach = 0.9f;

private:
    void Scan();
    // The x of the nearest coin, bag or heart lying on the field, if any.
    bool NearestLoot(const KnightController& k, float& x);
    void Hold(int dir);
    // Turns the knight toward `toward` (-1 left, 1 right) unless `facing` already, then stands
    // still; true once he stands.
    bool FaceThenStand(int toward, bool facing);
    void Tap(const char* binding);

    std::vector<MeleeController*> e1_;
    std::vector<ThrowerController*> e2_;
    std::vector<PatrollerController*> e3_;
    std::vector<TrooperController*> e4_;
    std::vector<RammerController*> e5_;
    std::vector<RiderController*> e6_;
    std::vector<SiegeTowerController*> towers_;
    std::vector<Foe> foes_;
    eng::Scene& scene_;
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
};
