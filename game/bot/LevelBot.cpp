#include "game/bot/LevelBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScriptedInput.h"
#include "game/enemies/MeleeController.h"
#include "game/enemies/PatrollerController.h"
#include "game/enemies/RammerController.h"
#include "game/enemies/RiderController.h"
#include "game/enemies/SiegeTowerController.h"
#include "game/enemies/ThrowerController.h"
#include "game/enemies/TrooperController.h"
#include "game/knight/KnightController.h"
#include "game/level/BarrelController.h"
#include "game/level/CoinController.h"
#include "game/level/LevelManager.h"
#include "game/profile/KnightInfosController.h"

namespace {

// Beyond this the knight does not bother turning to a foe on the ground.
constexpr float kNear = 4.0f;
// Close enough for the two bodies to overlap.
constexpr float kTouch = 0.3f;
// Two seconds of swinging at a foe in reach without hurting it.
constexpr int kStallFrames = 120;
// How near a charging rider is waited for, standing.
constexpr float kRiderMeet = 2.5f;
constexpr int kAttackEvery = 6;  // frames between sword presses (the combo reads every press)
constexpr int kSkillEvery = 30;  // frames between casts, so a cast is not wasted on an ongoing one
// The castle wall spans x = -2.6..2.6; enemies stop at its faces.
constexpr float kCastleFace = 3.2f;
// Siege towers stop at x = +-6.6.
constexpr float kTowerStop = 7.0f;

// Slots of the profile's isSkillUnlockeds; a button not owned is hidden and takes no press.
enum Slot { kSkill1, kSpeedBoost, kSkill2, kDefenseBoost, kSkill3, kFinal };
bool Owned(const KnightInfosController& p, Slot slot) {
    const auto i = static_cast<std::size_t>(slot);
    return p.isSkillUnlockeds && i < p.isSkillUnlockeds->size() && (*p.isSkillUnlockeds)[i];
}

template <class T>
bool Alive(const T* c) {
    return c && !c->isDead && c->gameObject().activeInHierarchy();
}

}  // namespace

LevelBot::LevelBot(eng::Scene& scene) : scene_(scene) {
    scene.FindComponents(e1_);
    scene.FindComponents(e2_);
    scene.FindComponents(e3_);
    scene.FindComponents(e4_);
    scene.FindComponents(e5_);
    scene.FindComponents(e6_);
    scene.FindComponents(towers_);
    foes_.reserve(e1_.size() + e2_.size() + e3_.size() + e4_.size() + e5_.size() + e6_.size() +
                  towers_.size());
}

void LevelBot::Scan() {
    foes_.clear();
    auto add = [&](auto* c, bool atCastle, bool rider) {
        eng::GameObject& g = c->gameObject();
        const eng::Vec3 p = g.transform().position();
        foes_.push_back({&g, p.x, p.y, atCastle, rider, c->health});
    };
    for (MeleeController* e : e1_)
        if (Alive(e)) {
            add(e, e->isReachCastle, false);
            foes_.back().falling = e->isFalling;
        }
    for (ThrowerController* e : e2_)
        if (Alive(e)) {
            add(e, std::abs(e->transform().position().x) < kCastleFace, false);
            // Past the middle without having seen the knight it walks off the field for good.
            const float x = e->transform().position().x;
            foes_.back().escaping = !e->isDetectEnemy && (e->isDesRight ? x > -1 : x < 1);
        }
    for (PatrollerController* e : e3_)
        if (Alive(e)) add(e, false, false);
    for (TrooperController* e : e4_) {
        if (!Alive(e)) continue;
        // Up on a standing tower a trooper is out of reach: the tower is the target.
        if (e->isOnSiegeTower && !e->isSiegeTowerDestroyed) continue;
        add(e, false, false);
    }
    for (RammerController* e : e5_)
        if (Alive(e)) add(e, e->isReachCastle, false);
    const KnightController* k = KnightController::Instance;
    const float kx = k ? k->transform().position().x : 0;
    for (RiderController* e : e6_)
        if (Alive(e)) {
            add(e, false, true);
            const float x = e->transform().position().x;
            foes_.back().receding = e->isDesRight ? kx < x : kx > x;
            foes_.back().strikeLeft = !e->isTurnAttackUsed;
        }
    // A tower that has rolled up lets its troopers shoot the castle: as bad as a foe at the wall.
    for (SiegeTowerController* t : towers_)
        if (Alive(t)) add(t, std::abs(t->transform().position().x) < kTowerStop, false);
}

bool LevelBot::NearestLoot(const KnightController& k, float& x) {
    // The pools fill in the level's first frame, after the bot was made.
    if (!lootScanned_) {
        lootScanned_ = true;
        scene_.FindComponents(coins_);
        scene_.FindComponents(barrels_);
    }
    const float kx = k.transform().position().x;
    bool found = false;
    auto consider = [&](const eng::GameObject* g) {
        if (!g || !g->activeInHierarchy()) return;
        const float gx = g->transform().position().x;
        if (std::abs(gx) > k.limitPosX) return;
        if (!found || std::abs(gx - kx) < std::abs(x - kx)) x = gx, found = true;
    };
    for (const CoinController* c : coins_)
        if (c->GetIsGrounded()) consider(&c->gameObject());
    for (const BarrelController* b : barrels_) {
        consider(b->coins);
        if (k.health < k.startHealth) consider(b->health);
    }
    return found;
}

void LevelBot::Hold(int dir) {
    if (dir == held_) return;
    if (held_ < 0) eng::ScriptedInput::Release("MoveLeft");
    if (held_ > 0) eng::ScriptedInput::Release("MoveRight");
    if (dir < 0) eng::ScriptedInput::Press("MoveLeft");
    if (dir > 0) eng::ScriptedInput::Press("MoveRight");
    held_ = dir;
}

bool LevelBot::FaceThenStand(int toward, bool facing) {
    // A tap of the way turns him; held any longer it would walk him off his spot.
    if (!facing && turnFrames_ < 2) {
        Hold(toward);
        ++turnFrames_;
        return false;
    }
    Hold(0);
    turnFrames_ = 0;
    return true;
}

void LevelBot::Tap(const char* binding) { eng::ScriptedInput::Tap(binding); }

void LevelBot::ReleaseAll() { Hold(0); }

void LevelBot::Step() {
    ++frame_;
    KnightController* k = KnightController::Instance;
    LevelManager* lm = LevelManager::Instance;
    if (!k || k->isDead || (lm && (lm->GetIsWon() || lm->GetCastleDead() || lm->GetKnightDead()))) {
        ReleaseAll();
        return;
    }
    Scan();
    const float kx = k->transform().position().x;
    if (foes_.empty()) {
        // Between waves: pick up what lies on the field, the nearest first.
        float loot = 0;
        if (NearestLoot(*k, loot)) {
            Hold(std::abs(loot - kx) > 0.15f ? (loot < kx ? -1 : 1) : 0);
            return;
        }
        // Then wait by the castle, where the next wave will be met soonest.
        const float home = kx < 0 ? -kCastleFace : kCastleFace;
        Hold(std::abs(kx - home) > 0.5f ? (home < kx ? -1 : 1) : 0);
        return;
    }

    // The side with more foes weighs heavier; a foe at the wall most of all.
    int left = 0, right = 0;
    for (const Foe& f : foes_) (f.x < 0 ? left : right) += 1;
    const Foe* target = nullptr;
    float best = 1e9f;
    for (const Foe& f : foes_) {
        float score = std::abs(f.x - kx) + 0.5f * std::abs(f.x);
        if (f.atCastle) score -= 6;
        if (f.escaping) score -= 30;  // else the wave can never end
        if (f.falling) score += 8;    // under its parachute it cannot be finished off yet
        if (f.receding) score += 8;   // it comes back by itself
        if ((f.x < 0 ? left : right) < (f.x < 0 ? right : left)) score += 3;
        if (score < best) best = score, target = &f;
    }
    // Whatever stands in reach on the way is dealt with first; a thrower notices the knight only
    // by touching him, so for one he walks right into it.
    const Foe* aim = target;
    if (!target->escaping)
        for (const Foe& f : foes_)
            if (std::abs(f.x - kx) <= kReach && (f.x - kx < 0) == (target->x - kx < 0)) {
                aim = &f;
                break;
            }
    // Swings that take nothing off: try the foe from closer, then from further off, then as
    // before again.
    if (aim->object != swingTarget_) {
        swingTarget_ = aim->object, swingHealth_ = aim->health, swingSince_ = frame_, stallPhase_ = 0;
    } else if (aim->health < swingHealth_) {
        swingHealth_ = aim->health, swingSince_ = frame_;
    } else if (frame_ - swingSince_ > kStallFrames && !aim->rider) {
        // A rider is out of reach most of its pass: no sign of a bad stand-off.
        stallPhase_ = (stallPhase_ + 1) % 3;
        swingSince_ = frame_;
    }
    constexpr float kStandOff[3] = {kReach, kTouch, 1.5f};
    const float reach = aim->escaping ? kTouch : kStandOff[stallPhase_];
    const float dx = aim->x - kx;
    const int toward = dx < 0 ? -1 : 1;
    int near = 0;
    int ahead = 0;
    for (const Foe& f : foes_) {
        const float d = f.x - kx;
        if (std::abs(d) < kNear) {
            ++near;
            if ((d < 0) == (toward < 0)) ++ahead;
        }
    }

    const KnightInfosController* p = KnightInfosController::Instance;
    const bool facing = (toward > 0) == k->isFacingRight;

    // A rider charging at him: over it, when he cannot take its blow and other foes are left to
    // fight meanwhile. A jump costs the swings of its take-off, and a rider met with the sword
    // is met again only a whole pass later; with riders alone left, jumped over on every pass
    // they would keep the wave on for ever.
    const bool hale = k->startHealth > 0 && k->health > 0.5f * k->startHealth;
    const bool othersLeft = std::any_of(foes_.begin(), foes_.end(), [](const Foe& f) { return !f.rider; });
    for (const Foe& f : foes_)
        if (!hale && othersLeft && f.rider && !f.receding && f.strikeLeft && std::abs(f.x - kx) < 2.0f &&
            k->isGrounded && !k->isJumping) {
            Tap("Jump");
            break;
        }

    // A rider galloping off: wait for it facing its way back, swinging should it still be in reach.
    if (aim->receding && std::abs(dx) > reach) {
        FaceThenStand(toward, facing);
        return;
    }

    // A rider coming at him: stand and swing as it gallops through, rather than run into its
    // blow; it is in reach for a moment only, so the swing starts before it is.
    const bool riderComing = aim->rider && !aim->receding && std::abs(dx) < kRiderMeet;
    if (std::abs(dx) > reach && !riderComing) {
        Hold(toward);
        if (p && std::abs(dx) > 6 && Owned(*p, kSpeedBoost) && !k->isSpeedBoostDisable &&
            !k->isUsingSpeedBoost && k->energy >= p->speedBoostEnergy + 4)
            Tap("SpeedBoost");
        turnFrames_ = 0;
        return;
    }

    // Too close for the stand-off being tried: step back first.
    if (stallPhase_ == 2 && !aim->rider && std::abs(dx) < reach - 0.4f &&
        std::abs(kx) < k->limitPosX - 0.1f) {
        Hold(-toward);
        return;
    }
    // In reach: stand, face it, swing and cast.
    if (!FaceThenStand(toward, facing)) return;
    const char* cast = nullptr;
    if (p && frame_ - lastSkill_ >= kSkillEvery) {
        const float healthShare = k->startHealth > 0 ? k->health / k->startHealth : 1;
        if (near >= 3 && Owned(*p, kFinal) && !k->isFinalDisable && k->energy >= p->finalEnergy)
            cast = "FinalSkill";
        else if (healthShare < 0.6f && Owned(*p, kDefenseBoost) && !k->isDefenseBoostDisable &&
                 !k->isUsingDefenseBoost && k->energy >= p->defenseBoostEnergy)
            cast = "DefenseBoost";
        else if (ahead >= 1 && Owned(*p, kSkill3) && !k->isSkill3Disable && k->energy >= p->skill3Energy)
            cast = "Skill3";
        else if (ahead >= 1 && Owned(*p, kSkill2) && !k->isSkill2Disable && k->energy >= p->skill2Energy)
            cast = "Skill2";
        else if (ahead >= 1 && Owned(*p, kSkill1) && !k->isSkill1Disable && k->energy >= p->skill1Energy)
            cast = "Skill1";
    }
    if (cast) {
        // A cast is refused mid-swing: let the combo run out, then cast.
        if (k->isAttacking || k->isUsingSkill || k->isUsingBuff) return;
        Tap(cast);
        lastSkill_ = frame_;
        return;
    }
    if (frame_ - lastAttack_ >= kAttackEvery) {
        Tap("Attack");
        lastAttack_ = frame_;
    }
}
