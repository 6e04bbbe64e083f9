#include "game/bot/LevelBot.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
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
#include "game/level/CastleController.h"
#include "game/level/CastleWarnings.h"
#include "game/level/CoinController.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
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

// The buttons a thumb presses, for the casual player's pace.
constexpr const char* kButtons[] = {"MoveLeft",     "MoveRight",  "Attack", "Jump",
                                    "Skill1",       "Skill2",     "Skill3", "SpeedBoost",
                                    "DefenseBoost", "FinalSkill", "Switch"};
// A cannon ball is worth its two switches only on a foe this far ahead, in sight.
constexpr float kCannonMin = 2.5f, kCannonMax = 9.0f;
// The cannon reloads in 14 s; the player tries again a little after, by its own count.
constexpr int kCannonEveryFrames = 15 * 60;
// Seen nothing for this long, the casual player looks on the castle's other side.
constexpr int kSearchFrames = 5 * 60;
// A foe's body reaches this far beyond its middle: part of it on the screen is seen.
constexpr float kBodyHalf = 0.4f;

template <class T>
bool Alive(const T* c) {
    return c && !c->isDead && c->gameObject().activeInHierarchy();
}

}  // namespace

bool PlayerModel::Parse(const std::string& text, PlayerModel& out) {
    if (text == "expert")
        out.kind = Kind::Expert;
    else if (text == "casual")
        out.kind = Kind::Casual;
    else
        return false;
    return true;
}

LevelBot::LevelBot(eng::Scene& scene, PlayerModel player) : scene_(scene), player_(player) {
    scene.FindComponents(e1_);
    scene.FindComponents(e2_);
    scene.FindComponents(e3_);
    scene.FindComponents(e4_);
    scene.FindComponents(e5_);
    scene.FindComponents(e6_);
    scene.FindComponents(towers_);
    const std::size_t all =
        e1_.size() + e2_.size() + e3_.size() + e4_.size() + e5_.size() + e6_.size() + towers_.size();
    if (player_.casual()) {
        reactionFrames_ = std::clamp(player_.reactionMs, 0, PlayerModel::kMaxReactionMs) * 60 / 1000;
        decideEvery_ = PlayerModel::kDecideEveryMs * 60 / 1000;
        pressGap_ = 60 / PlayerModel::kPressesPerSecond;
        std::vector<eng::Camera*> cameras;
        scene.FindComponents(cameras);
        for (eng::Camera* c : cameras)
            if (!camera_ || c->gameObject().tag() == "MainCamera") camera_ = c;
        std::vector<CastleWarnings*> warnings;
        scene.FindComponents(warnings);
        if (!warnings.empty()) warnings_ = warnings.front();
    }
    lastPress_.fill(-1000);
    // Every sight is made here: seeing allocates nothing. The loot comes from the pools, which
    // may fill only after the bot is made, so room is kept for every pooled object.
    std::size_t pooled = 64;
    std::vector<BarrelController*> barrels;
    scene.FindComponents(barrels);
    if (const ObjectPooler* op = ObjectPooler::Instance)
        for (const ObjectPooler::Pool& p : op->pools) pooled += static_cast<std::size_t>(std::max(p.size, 0));
    coins_.reserve(pooled);
    barrels_.reserve(barrels.size() + 16);
    seen_.resize(static_cast<std::size_t>(reactionFrames_) + 1);
    for (Sight& s : seen_) {
        s.foes.reserve(all);
        if (player_.casual()) s.loot.reserve(pooled + 2 * barrels_.capacity());
    }
}

void LevelBot::Scan() {
    std::vector<Foe>& foes_ = seen_[static_cast<std::size_t>(frame_) % seen_.size()].foes;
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
    if (!player_.casual() || !camera_) return;
    // What the screen does not show is not known.
    const eng::Rect view = camera_->View().visibleWorld();
    std::erase_if(
        foes_, [&](const Foe& f) { return f.x + kBodyHalf < view.x || f.x - kBodyHalf > view.x + view.w; });
}

void LevelBot::FindLoot() {
    // The pools fill in the level's first frame, after the bot was made.
    if (lootScanned_) return;
    lootScanned_ = true;
    scene_.FindComponents(coins_);
    scene_.FindComponents(barrels_);
}

bool LevelBot::NearestLoot(const KnightController& k, float& x) {
    FindLoot();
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

bool LevelBot::NearestSeenLoot(const Sight& s, float& x) const {
    bool found = false;
    for (const Loot& l : s.loot) {
        if (l.heart && s.health >= s.startHealth) continue;
        if (std::abs(l.x) > s.limitPosX) continue;
        if (!found || std::abs(l.x - s.kx) < std::abs(x - s.kx)) x = l.x, found = true;
    }
    return found;
}

void LevelBot::See(Sight& s) {
    const KnightController& k = *KnightController::Instance;
    s.frame = frame_;
    s.kx = k.transform().position().x;
    s.health = k.health, s.startHealth = k.startHealth, s.energy = k.energy, s.limitPosX = k.limitPosX;
    s.facingRight = k.isFacingRight, s.grounded = k.isGrounded, s.jumping = k.isJumping;
    s.attacking = k.isAttacking, s.usingSkill = k.isUsingSkill, s.usingBuff = k.isUsingBuff;
    s.usingSpeedBoost = k.isUsingSpeedBoost, s.usingDefenseBoost = k.isUsingDefenseBoost;
    s.usingWings = k.isUsingWings;
    s.skill1Cover = k.isSkill1Disable, s.skill2Cover = k.isSkill2Disable, s.skill3Cover = k.isSkill3Disable;
    s.finalCover = k.isFinalDisable, s.speedBoostCover = k.isSpeedBoostDisable;
    s.defenseBoostCover = k.isDefenseBoostDisable, s.shootCover = k.isShootingDisable;
    const CastleController* c = CastleController::Instance;
    s.castleShare = c && c->GetStartHealth() > 0 ? c->GetHealth() / c->GetStartHealth() : 1;
    s.alertLeft = warnings_ && warnings_->MarkerShown(-1);
    s.alertRight = warnings_ && warnings_->MarkerShown(1);
    Scan();
    s.loot.clear();
    if (!player_.casual()) return;
    FindLoot();
    const eng::Rect view = camera_ ? camera_->View().visibleWorld() : eng::Rect{-1e9f, 0, 2e9f, 0};
    auto consider = [&](const eng::GameObject* g, bool heart) {
        if (!g || !g->activeInHierarchy()) return;
        const float gx = g->transform().position().x;
        if (gx >= view.x && gx <= view.x + view.w) s.loot.push_back({gx, heart});
    };
    for (const CoinController* coin : coins_)
        if (coin->GetIsGrounded()) consider(&coin->gameObject(), false);
    for (const BarrelController* b : barrels_) {
        consider(b->coins, false);
        consider(b->health, true);
    }
}

void LevelBot::Hold(int dir) {
    if (dir == held_) return;
    if (held_ < 0) eng::ScriptedInput::Release("MoveLeft");
    if (held_ > 0) eng::ScriptedInput::Release("MoveRight");
    held_ = 0;
    if (dir != 0 && !MayPress(dir < 0 ? "MoveLeft" : "MoveRight")) return;
    if (dir < 0) eng::ScriptedInput::Press("MoveLeft");
    if (dir > 0) eng::ScriptedInput::Press("MoveRight");
    held_ = dir;
}

bool LevelBot::FaceThenStand(int toward, bool facing) {
    if (player_.casual()) {
        // A quick tap of the way turns him; then the player waits to see him turned.
        Hold(0);
        if (facing) return true;
        if (frame_ >= turnFrames_ && Tap(toward < 0 ? "MoveLeft" : "MoveRight"))
            turnFrames_ = frame_ + reactionFrames_ + decideEvery_;
        return false;
    }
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

bool LevelBot::MayPress(const char* binding) {
    if (!player_.casual()) return true;
    for (std::size_t i = 0; i < std::size(kButtons); ++i)
        if (std::strcmp(kButtons[i], binding) == 0) {
            if (frame_ - lastPress_[i] < pressGap_) return false;
            lastPress_[i] = frame_;
            return true;
        }
    return true;
}

bool LevelBot::Tap(const char* binding) {
    if (!MayPress(binding)) return false;
    eng::ScriptedInput::Tap(binding);
    return true;
}

void LevelBot::ReleaseAll() { Hold(0); }

const std::vector<LevelBot::Foe>& LevelBot::foes() const {
    return seen_[static_cast<std::size_t>(frame_) % seen_.size()].foes;
}

void LevelBot::Step() {
    ++frame_;
    KnightController* k = KnightController::Instance;
    LevelManager* lm = LevelManager::Instance;
    if (!k || k->isDead || (lm && (lm->GetIsWon() || lm->GetCastleDead() || lm->GetKnightDead()))) {
        ReleaseAll();
        return;
    }
    Sight& now = seen_[static_cast<std::size_t>(frame_) % seen_.size()];
    See(now);
    if (!player_.casual()) {
        Decide(now);
        return;
    }
    // The casual player looks, then presses: on what it saw a reaction ago, every so often.
    if (frame_ <= reactionFrames_ || frame_ % decideEvery_ != 0) return;
    const Sight& then = seen_[static_cast<std::size_t>(frame_ - reactionFrames_) % seen_.size()];
    Decide(then);
}

int LevelBot::Alert(const Sight& s) {
    for (const int side : {-1, 1}) {
        if (!(side < 0 ? s.alertLeft : s.alertRight)) continue;
        const bool seen = std::any_of(s.foes.begin(), s.foes.end(), [&](const Foe& f) {
            return (f.x - s.kx) * static_cast<float>(side) > 0;
        });
        if (!seen) return side;
    }
    return 0;
}

void LevelBot::Search(const Sight& s) {
    // An edge arrow points to foes out of sight: there, past the castle's face until seen.
    if (const int alert = Alert(s)) {
        searchSide_ = alert;
        searchSince_ = frame_;
        const float there = static_cast<float>(alert) * (kCastleFace + 3);
        Hold(std::abs(s.kx - there) > 0.5f ? (there < s.kx ? -1 : 1) : 0);
        return;
    }
    // Seen nothing: the castle on its other side, by turns, and at once when the castle bar
    // drops with no foe in sight (they are there).
    if (searchSide_ == 0) searchSide_ = lastSeenSide_ ? lastSeenSide_ : (s.kx < 0 ? -1 : 1);
    if (castleDroppedAt_ == s.frame && (s.kx < 0 ? -1 : 1) == searchSide_) {
        searchSide_ = -searchSide_;
        searchSince_ = frame_;
    }
    // By the castle a while, then out to the field's end on that side (a foe may wait beyond
    // the screen there), then the other side the same.
    if (frame_ - searchSince_ > kSearchFrames) {
        searchFar_ = !searchFar_;
        if (!searchFar_) searchSide_ = -searchSide_;
        searchSince_ = frame_;
    }
    const float home = static_cast<float>(searchSide_) * (searchFar_ ? s.limitPosX - 1 : kCastleFace);
    Hold(std::abs(s.kx - home) > 0.5f ? (home < s.kx ? -1 : 1) : 0);
}

bool LevelBot::CannonAtAny(const Sight& s, int toward) {
    const bool facing = (toward > 0) == s.facingRight;
    bool inRange = false;
    for (const Foe& f : s.foes) {
        const float d = (f.x - s.kx) * static_cast<float>(toward);
        if (facing && d >= kCannonMin && d <= kCannonMax && !f.falling) inRange = true;
    }
    // A switch shows on the screen only a reaction later: not judged again before then.
    if (frame_ < switchWait_) return false;
    if (!s.usingWings) {
        if (inRange && !s.shootCover && frame_ - lastShot_ > kCannonEveryFrames) {
            if (Tap("Jump")) lastShot_ = frame_;
            return true;
        }
        if (Tap("Switch")) switchWait_ = frame_ + reactionFrames_ + decideEvery_;
        return true;
    }
    if (!inRange || frame_ - lastShot_ <= kCannonEveryFrames || !s.grounded || s.attacking) return false;
    if (Tap("Switch")) switchWait_ = frame_ + reactionFrames_ + decideEvery_;
    return true;
}

void LevelBot::Approach(const Sight& s, const Foe& aim, int toward, int near) {
    const KnightInfosController* p = KnightInfosController::Instance;
    if (!p) return;
    const float d = std::abs(aim.x - s.kx);
    // Hurt, with foes about: the defence boost before the fight, not in it.
    const float healthShare = s.startHealth > 0 ? s.health / s.startHealth : 1;
    if (near >= 1 && healthShare < 0.6f && Owned(*p, kDefenseBoost) && !s.defenseBoostCover &&
        !s.usingDefenseBoost && s.energy >= p->defenseBoostEnergy && s.grounded) {
        if (Tap("DefenseBoost")) lastSkill_ = frame_;
        return;
    }
    if (CannonAtAny(s, toward)) return;
    // The speed boost for ground to cover, when it will be taken (on the ground, nothing under
    // way) and leaves energy for a skill at the end of the run.
    if (d > 6 && Owned(*p, kSpeedBoost) && !s.speedBoostCover && !s.usingSpeedBoost && s.grounded &&
        s.energy >= p->speedBoostEnergy + 4)
        Tap("SpeedBoost");
}

void LevelBot::Decide(const Sight& s) {
    const std::vector<Foe>& foes_ = s.foes;
    const float kx = s.kx;
    const bool casual = player_.casual();
    if (casual) {
        if (s.castleShare < lastCastle_ - 1e-4f) {
            // Hit where it cannot see: a foe at the wall in sight would explain it.
            const bool seen =
                std::any_of(foes_.begin(), foes_.end(), [](const Foe& f) { return f.atCastle; });
            if (!seen) castleDroppedAt_ = s.frame;
        }
        lastCastle_ = s.castleShare;
        if (!foes_.empty()) {
            lastSeenSide_ = foes_.front().x < 0 ? -1 : 1;
            searchSide_ = 0;
            searchFar_ = false;
            searchSince_ = frame_;
        }
    }
    if (foes_.empty()) {
        // Between waves: pick up what lies on the field, the nearest first.
        float loot = 0;
        if (casual ? NearestSeenLoot(s, loot) : NearestLoot(*KnightController::Instance, loot)) {
            Hold(std::abs(loot - kx) > 0.15f ? (loot < kx ? -1 : 1) : 0);
            return;
        }
        if (casual) {
            // Back to wings: the jump is the one a rider needs.
            if (!s.usingWings && frame_ >= switchWait_ && Tap("Switch"))
                switchWait_ = frame_ + reactionFrames_ + decideEvery_;
            Search(s);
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
    // The castle struck out of sight while the foe in hand is not at it: the castle first.
    if (casual && !target->atCastle) {
        const int alert = Alert(s);
        if (alert && (target->x - kx) * static_cast<float>(alert) < 0) {
            Search(s);
            return;
        }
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
    const bool facing = (toward > 0) == s.facingRight;

    // A rider charging at him: over it, when he cannot take its blow and other foes are left to
    // fight meanwhile. A jump costs the swings of its take-off, and a rider met with the sword
    // is met again only a whole pass later; with riders alone left, jumped over on every pass
    // they would keep the wave on for ever.
    const bool hale = s.startHealth > 0 && s.health > 0.5f * s.startHealth;
    const bool othersLeft = std::any_of(foes_.begin(), foes_.end(), [](const Foe& f) { return !f.rider; });
    // (In cannon mode the jump button fires instead.)
    for (const Foe& f : foes_)
        if (!hale && othersLeft && f.rider && !f.receding && f.strikeLeft && std::abs(f.x - kx) < 2.0f &&
            s.grounded && !s.jumping && (!casual || s.usingWings)) {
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
        if (casual) {
            if (!s.attacking && !s.usingSkill && !s.usingBuff) Approach(s, *aim, toward, near);
            return;
        }
        if (p && std::abs(dx) > 6 && Owned(*p, kSpeedBoost) && !s.speedBoostCover && !s.usingSpeedBoost &&
            s.energy >= p->speedBoostEnergy + 4)
            Tap("SpeedBoost");
        turnFrames_ = 0;
        return;
    }

    // Too close for the stand-off being tried: step back first.
    if (stallPhase_ == 2 && !aim->rider && std::abs(dx) < reach - 0.4f && std::abs(kx) < s.limitPosX - 0.1f) {
        Hold(-toward);
        return;
    }
    // In reach: stand, face it, swing and cast.
    if (!FaceThenStand(toward, facing)) return;
    // A foe further along the line makes a shot worth it, even while one is in reach.
    if (casual && !s.attacking && !s.usingSkill && !s.usingBuff && CannonAtAny(s, toward)) return;
    const char* cast = nullptr;
    if (p && frame_ - lastSkill_ >= kSkillEvery) {
        const float healthShare = s.startHealth > 0 ? s.health / s.startHealth : 1;
        if (near >= 3 && Owned(*p, kFinal) && !s.finalCover && s.energy >= p->finalEnergy)
            cast = "FinalSkill";
        else if (healthShare < 0.6f && Owned(*p, kDefenseBoost) && !s.defenseBoostCover &&
                 !s.usingDefenseBoost && s.energy >= p->defenseBoostEnergy)
            cast = "DefenseBoost";
        else if (ahead >= 1 && Owned(*p, kSkill3) && !s.skill3Cover && s.energy >= p->skill3Energy)
            cast = "Skill3";
        else if (ahead >= 1 && Owned(*p, kSkill2) && !s.skill2Cover && s.energy >= p->skill2Energy)
            cast = "Skill2";
        else if (ahead >= 1 && Owned(*p, kSkill1) && !s.skill1Cover && s.energy >= p->skill1Energy)
            cast = "Skill1";
    }
    if (cast) {
        // A cast is refused mid-swing: let the combo run out, then cast.
        if (s.attacking || s.usingSkill || s.usingBuff) return;
        Tap(cast);
        lastSkill_ = frame_;
        return;
    }
    if (frame_ - lastAttack_ >= kAttackEvery) {
        Tap("Attack");
        lastAttack_ = frame_;
    }
}
