/*
 * Turns a save record into the numbers a scene plays with, and back into a record when a save is
 * asked for. Start reads the file and hands the result to LoadProfile, which completes and clamps
 * the record, copies it into the public fields, derives the statistics through GetInfos and
 * refreshes the displays. The getters compute from the saved fields and the shared Constants
 * table; GetInfos stores their results in the derived fields. Nothing recomputes by itself, so
 * code that changes a level or a worn item must call GetInfos again. The skill damages build on
 * the stored damage field, which makes the order inside GetInfos matter.
 */
#include "game/profile/KnightInfosController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfosFields.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/profile/SaveRecordRules.h"
#include "game/profile/StatFormulas.h"

using StatFormulas::Bonus;
using StatFormulas::Fall;
using StatFormulas::Nearest;
using StatFormulas::Rise;

// Null before the first Awake and again once the current controller is destroyed, so users must
// allow for null at those times.
KnightInfosController* KnightInfosController::Instance = nullptr;

namespace {

// Fills what a loaded record lacks from the new-player profile: an absent array or string
// takes the default, a short array is padded with the default slots. The record stays the
// one that was loaded, so its arrays are still the ones the profile will share.
void CompleteRecord(GameInfos& infos, const Constants& c) {
    const GameInfos defaults = c.GetDefaultGameInfos();
    // The field table holds member pointers of several types in a variant, and the visitor is
    // compiled once for each type. Numeric fields match neither branch and pass through unchanged;
    // their ranges are left to SaveRecordRules::Clamp.
    for (const GameInfosField& f : kGameInfosFields) {
        std::visit(
            [&](auto member) {
                auto& value = infos.*member;
                const auto& fallback = defaults.*member;
                using V = std::remove_cvref_t<decltype(value)>;
                // The choice has to be made at compile time, since the array branch calls size()
                // and push_back, which an int or float member does not have.
                if constexpr (std::is_same_v<V, OptString>) {
                    // Tests for presence only: a string that is there but has no characters is
                    // kept.
                    if (!value) {
                        eng::Log::Warning("save file: " + std::string(f.name) +
                                          " is empty; using the default");
                        value = fallback;
                    }
                } else if constexpr (std::is_same_v<V, IntArray> || std::is_same_v<V, BoolArray>) {
                    // Relies on the default profile holding each of these arrays, because fallback
                    // is dereferenced without a test.
                    if (!value) {
                        eng::Log::Warning("save file: " + std::string(f.name) +
                                          " is empty; using the default");
                        value = fallback;
                    } else if (value->size() < fallback->size()) {
                        eng::Log::Warning("save file: " + std::string(f.name) + " is short; padding it");
                        // Saved slots keep their values and only the tail is added: with 4 saved
                        // slots and 6 defaults, default slots 4 and 5 are appended. An array
                        // longer than the default is left at its length.
                        for (std::size_t i = value->size(); i < fallback->size(); ++i)
                            value->push_back((*fallback)[i]);
                    }
                }
            },
            f.member);
    }
}

}  // namespace

KnightInfosController::KnightInfosController() { SetExecutionOrder(kExecutionOrder); }

KnightInfosController::~KnightInfosController() {
    // Clears the pointer only if it is still this object's. When a new scene's controller has
    // already run Awake before the old one is destroyed, the new pointer survives.
    if (Instance == this) Instance = nullptr;
}

// The latest Awake wins; an earlier controller lives on but is no longer reached through Instance.
void KnightInfosController::Awake() { Instance = this; }

// No status stops the start-up: each one ends in LoadProfile, which falls back to the new-player
// profile when r.infos is empty. The statuses differ in what is logged and in whether saving stays
// possible.
void KnightInfosController::Start() {
    const std::string path = SaveLoadSystem::GetSavePath();
    SaveLoadSystem::FileResult r = SaveLoadSystem::ReadSaveFile(path);
    using Status = SaveLoadSystem::FileResult::Status;
    switch (r.status) {
        case Status::Ok:
            break;
        case Status::Missing:
            eng::Log::Debug("File not found.");
            break;
        // Neither case sets unreadableSave_, so SaveGame goes on working after them.
        case Status::Foreign:
        case Status::Malformed:
            eng::Log::Warning(
                path + " is not a usable save (" + r.message +
                "); playing with a new profile, and the file will be kept aside at the next save");
            break;
        case Status::Unreadable:
        case Status::NotAFile:
            // The player's progress may be in there: play on the defaults, but never save over it.
            unreadableSave_ =
                (path.empty() ? std::string("the save") : path) + " cannot be read: " + r.message;
            // The text doubles as a flag: SaveGame refuses as long as it is not empty, and nothing
            // here clears it again, so the refusal lasts as long as this controller.
            eng::Log::Error(unreadableSave_ + "; playing without saving");
            break;
    }
    LoadProfile(std::move(r.infos));
}

const Constants& KnightInfosController::table() const { return Constants::Table(); }

// The steps depend on each other: complete, clamp, copy, derive, display. Calling it again
// replaces the whole live profile, including unsaved changes, but leaves unreadableSave_ as it is.
void KnightInfosController::LoadProfile(std::optional<GameInfos> loaded) {
    const Constants& c = table();
    // The new-player profile is not written to the file here; the loading screen does that.
    GameInfos g = loaded ? std::move(*loaded) : c.GetDefaultGameInfos();
    // Comes before Clamp and the copies below so that both work on a record whose strings and
    // arrays are present. A profile built from the defaults takes the same path.
    CompleteRecord(g, c);
    // A hand-edited save may hold anything the format allows; the game plays what it can use.
    if (const std::vector<std::string> changed = SaveRecordRules::Clamp(g, c); !changed.empty()) {
        std::string list;
        for (const std::string& one : changed) list += (list.empty() ? "" : ", ") + one;
        eng::Log::Warning("save file: values out of range, playing with " + list);
    }

    level = g.level;
    totalCoins = g.totalCoins;
    mapLevel = g.mapLevel;
    levelStars = g.levelStars;
    sfxVolume = g.sfxVolume;
    musicVolume = g.musicVolume;
    damageLevel = g.damageLevel;
    healthLevel = g.healthLevel;
    energyLevel = g.energyLevel;
    defenseLevel = g.defenseLevel;
    speedLevel = g.speedLevel;
    expLevel = g.expLevel;
    exp = g.exp;
    comboAttack = g.comboAttack;
    isSkillUnlockeds = g.isSkillUnlockeds;
    skill1Level = g.skill1Level;
    speedBoostLevel = g.speedBoostLevel;
    skill2Level = g.skill2Level;
    defenseBoostLevel = g.defenseBoostLevel;
    skill3Level = g.skill3Level;
    finalLevel = g.finalLevel;
    isPetUnlockeds = g.isPetUnlockeds;
    // The live field is a plain string, so the optional one must hold a value here; CompleteRecord
    // has replaced an absent one. The same goes for sword, helmet, armor, boot and glove.
    pet = *g.pet;
    isSwordUnlockeds = g.isSwordUnlockeds;
    sword = *g.sword;
    isHelmetUnlockeds = g.isHelmetUnlockeds;
    helmet = *g.helmet;
    isArmorUnlockeds = g.isArmorUnlockeds;
    armor = *g.armor;
    isBootUnlockeds = g.isBootUnlockeds;
    boot = *g.boot;
    isGloveUnlockeds = g.isGloveUnlockeds;
    glove = *g.glove;

    // Must follow the copies, which it reads, and precede the experience bar, which divides by the
    // currentLevelExp it computes.
    GetInfos();
    ShowCoins();
    // Level and bar are shown as a pair: a scene that wires only one of them gets neither.
    if (txtLevel && expBar) {
        txtLevel(std::to_string(level));
        // With exp 30 and currentLevelExp 120 the bar fills to 0.25. At KNIGHT_MAX_LEVEL it stays
        // empty and the division is skipped.
        expBar(level < c.KNIGHT_MAX_LEVEL ? exp / currentLevelExp : 0.0f);
    }
}

// Each derived field is overwritten, so a value set directly on one of them lasts only until the
// next call. It shows nothing and saves nothing.
void KnightInfosController::GetInfos() {
    flyGravity = 0.4f;
    // Has to come before the skill1, skill2, skill3 and final damages, which read this field
    // instead of calling GetCurrentDamage; moved below them, they would use the damage from before
    // the change.
    damage = GetCurrentDamage();
    health = GetCurrentHealth();
    healthRecoverSpeed = GetHealthRecoverSpeed();
    healthRecoverAmount = GetHealthRecoverAmount();
    energy = GetCurrentEnergies();
    energyRecoverSpeed = GetEnergyRecoverSpeed();
    energyRecoverAmount = GetEnergyRecoverAmount();
    defenseBonus = GetDefenseBonus();
    speed = GetSpeed();
    currentLevelExp = GetCurrentLevelExp();
    expBonus = GetExpBonus();
    skill1Damage = GetSkill1Damage();
    skill1Energy = GetSkill1Energies();
    skill1CoolDownTime = GetSkill1CoolDownTime();
    skill2Damage = GetSkill2Damage();
    skill2Energy = GetSkill2Energies();
    skill2PoisonDuration = GetSkill2PoisionDuration();
    skill2CoolDownTime = GetSkill2CoolDownTime();
    skill3Damage = GetSkill3Damage();
    skill3Energy = GetSkill3Energies();
    skill3SlowDownPercentage = GetSkill3SlowDownPercentage();
    skill3SlowDownDuration = GetSkill3SlowDownDuration();
    skill3CoolDownTime = GetSkill3CoolDownTime();
    speedBoostBonus = GetSpeedBoostBonus();
    speedBoostEnergy = GetSpeedBoostEnergies();
    speedBoostDuration = GetSpeedBoostDuration();
    speedBoostCoolDownTime = GetSpeedBoostCoolDownTime();
    defenseBoostBonus = GetDefenseBoostBonus();
    defenseBoostEnergy = GetDefenseBoostEnergies();
    defenseBoostDuration = GetDefenseBoostDuration();
    defenseBoostCoolDownTime = GetDefenseBoostCoolDownTime();
    finalDamage = GetFinalDamage();
    finalEnergy = GetFinalEnergies();
    finalDuration = GetFinalDuration();
    finalCoolDownTime = GetFinalCoolDownTime();
}

// A negative amount subtracts: 100 with -30 gives 70. The game's own limit applies only at the
// top; at the bottom the only limit is the range of int.
void KnightInfosController::AddCoins(int numCoins) {
    const int cap = table().MAX_COINS;
    // Summed wide: a total read from a hand-edited save could sit near the int limit.
    const long long sum = static_cast<long long>(totalCoins) + numCoins;
    // With a cap of 1000, 990 + 25 = 1015 becomes 1000. The lower bound keeps the cast in range:
    // -2,000,000,000 with -500,000,000 more would not fit an int and stops at its minimum.
    totalCoins =
        sum >= cap ? cap : static_cast<int>(std::max<long long>(sum, std::numeric_limits<int>::min()));
    ShowCoins();
}

void KnightInfosController::ShowCoins() const {
    if (txtCoin) txtCoin(std::to_string(totalCoins));
}

// The constructor takes its arguments by position and many neighbours share a type, so two swapped
// levels would still compile and be saved under each other's names. Note that the boost levels sit
// between the skill levels. Derived statistics are left out because LoadProfile computes them
// again.
GameInfos KnightInfosController::BuildGameInfos() const {
    return GameInfos(level, totalCoins, mapLevel, levelStars, sfxVolume, musicVolume, damageLevel,
                     healthLevel, energyLevel, defenseLevel, speedLevel, expLevel, exp, comboAttack,
                     isSkillUnlockeds, skill1Level, speedBoostLevel, skill2Level, defenseBoostLevel,
                     skill3Level, finalLevel, isPetUnlockeds, pet, isSwordUnlockeds, sword, isHelmetUnlockeds,
                     helmet, isArmorUnlockeds, armor, isBootUnlockeds, boot, isGloveUnlockeds, glove);
}

void KnightInfosController::SaveGame() {
    // Checked before a record is built, so nothing is queued; the refusal is reported through
    // SaveLoadSystem, the same place that reports on real saves.
    if (!unreadableSave_.empty()) {
        SaveLoadSystem::ReportSaveRefused(unreadableSave_ + "; it was left as it is");
        return;
    }
    // The numbers and worn keys are copied into the record now, so changing them after this call
    // needs another SaveGame.
    SaveLoadSystem::QueueSave(BuildGameInfos());
}

// --- Bonuses ------------------------------------------------------------------------------

bool KnightInfosController::OwnsPet(std::string_view key, std::size_t slot) const {
    // The order of the tests matters: the array must exist before its size is read, and the slot
    // must lie inside it before it is indexed. A pet that is named but not owned therefore counts
    // as no pet. The slot must be the pet's index in ItemCatalogs::kPets.
    return pet == key && isPetUnlockeds && slot < isPetUnlockeds->size() && (*isPetUnlockeds)[slot];
}

// At most one test can pass, since pet holds a single key. HECKY and MOUSE have no damage bonus
// and fall through to 0. The result is a fraction that GetCurrentDamage adds to the upgrade bonus,
// not a number of points.
float KnightInfosController::GetPetDamageBonus() const {
    const Constants& c = table();
    if (OwnsPet("GECKO", 2)) return c.GECKO_ATTACK_BONUS;
    if (OwnsPet("TURTY", 3)) return c.TURTY_ATTACK_BONUS;
    if (OwnsPet("GORI", 4)) return c.GORI_ATTACK_BONUS;
    if (OwnsPet("GORIG", 5)) return c.GORIG_ATTACK_BONUS;
    return 0;
}

// HECKY and TURTY fall through to 0. A pet may appear in several of these methods: GECKO, GORI and
// GORIG raise both damage and health.
float KnightInfosController::GetPetHealthBonus() const {
    const Constants& c = table();
    if (OwnsPet("MOUSE", 1)) return c.MOUSE_HEALTH_BONUS;
    if (OwnsPet("GECKO", 2)) return c.GECKO_HEALTH_BONUS;
    if (OwnsPet("GORI", 4)) return c.GORI_HEALTH_BONUS;
    if (OwnsPet("GORIG", 5)) return c.GORIG_HEALTH_BONUS;
    return 0;
}

float KnightInfosController::GetPetEnergyBonus() const {
    return OwnsPet("TURTY", 3) ? table().TURTY_ENERGY_BONUS : 0;
}

float KnightInfosController::GetPetExpBonus() const {
    return OwnsPet("HECKY", 0) ? table().HECKY_EXP_BONUS : 0;
}

// A flat amount added to the base health before the percentage bonuses, so those raise the
// helmet's share as well.
float KnightInfosController::GetHelmetHealthBonus() const {
    return Constants::Lookup(table().HELMETS_BOBUS_HEALTH, helmet);
}
float KnightInfosController::GetArmorHealthBonus() const {
    return Constants::Lookup(table().ARMORS_HEALTH_BONUS, armor);
}
// Unlike the armor's health, this is added to the finished defense bonus and is not scaled by it.
float KnightInfosController::GetArmorDefenseBonus() const {
    return Constants::Lookup(table().ARMORS_DEFENSE_BONUS, armor);
}
float KnightInfosController::GetGloveEnergyBonus() const {
    return Constants::Lookup(table().GLOVES_ENERGY_BONUS, glove);
}
// A fraction of the speed, not a flat amount: GetSpeed multiplies by it.
float KnightInfosController::GetBootSpeedBonus() const {
    return Constants::Lookup(table().BOOTS_SPEED_BONUS, boot);
}
float KnightInfosController::GetSwordDamageBonus() const {
    return Constants::Lookup(table().SWORDS_BOBUS_DAMAGE, sword);
}

// Driven by the damageLevel upgrade, not by the knight's level, which enters through BaseDamage
// instead.
float KnightInfosController::GetDamageBonus() const {
    const Constants& c = table();
    return Bonus(c.KNIGHT_MIN_DAMAGE_BONUS, c.KNIGHT_MAX_DAMAGE_BONUS, damageLevel);
}
float KnightInfosController::GetHealthBonus() const {
    const Constants& c = table();
    return Bonus(c.KNIGHT_MIN_HEALTH_BONUS, c.KNIGHT_MAX_HEALTH_BONUS, healthLevel);
}
float KnightInfosController::GetEnergyBonus() const {
    const Constants& c = table();
    return Bonus(c.KNIGHT_MIN_ENERGY_BONUS, c.KNIGHT_MAX_ENERGY_BONUS, energyLevel);
}

// --- Knight -------------------------------------------------------------------------------

namespace {
// nearest(s + s * bonus): the shape of every multiplied statistic.
float Scaled(float s, float bonus) { return Nearest(s + s * bonus); }
}  // namespace

// Flat parts are summed first, then the fractions are summed and applied once, so the bonuses do
// not compound. Base 20 plus sword 10 is 30; bonuses of 0.1 and 0.1 make 0.2, and 30 + 30 * 0.2 =
// 36.
float KnightInfosController::GetCurrentDamage() const {
    const float s = StatFormulas::BaseDamage(table(), level) + GetSwordDamageBonus();
    return Scaled(s, GetDamageBonus() + GetPetDamageBonus());
}

// Same shape as the damage, but with two flat parts: the helmet and the armor both add to the
// base.
float KnightInfosController::GetCurrentHealth() const {
    const float s = StatFormulas::BaseHealth(table(), level) + GetHelmetHealthBonus() + GetArmorHealthBonus();
    return Scaled(s, GetHealthBonus() + GetPetHealthBonus());
}

// healthLevel feeds this, the recovery amount and the health bonus, so one upgrade reaches all
// three. The result is not rounded.
float KnightInfosController::GetHealthRecoverSpeed() const {
    const Constants& c = table();
    return Fall(c.KNIGHT_MIN_HEALTH_RECOVER_SPEED, c.KNIGHT_MAX_HEALTH_RECOVER_SPEED, healthLevel);
}

float KnightInfosController::GetHealthRecoverAmount() const {
    const Constants& c = table();
    return Nearest(Rise(c.KNIGHT_MIN_HEALTH_RECOVER_AMOUNT, c.KNIGHT_MAX_HEALTH_RECOVER_AMOUNT, healthLevel));
}

// The glove is the flat part here, and TURTY is the only pet that adds to the fraction.
float KnightInfosController::GetCurrentEnergies() const {
    const float s = StatFormulas::BaseEnergy(table(), level) + GetGloveEnergyBonus();
    return Scaled(s, GetEnergyBonus() + GetPetEnergyBonus());
}

float KnightInfosController::GetEnergyRecoverSpeed() const {
    const Constants& c = table();
    return Fall(c.KNIGHT_MIN_ENERGY_RECOVER_SPEED, c.KNIGHT_MAX_ENERGY_RECOVER_SPEED, energyLevel);
}

float KnightInfosController::GetEnergyRecoverAmount() const {
    const Constants& c = table();
    return Nearest(Rise(c.KNIGHT_MIN_ENERGY_RECOVER_AMOUNT, c.KNIGHT_MAX_ENERGY_RECOVER_AMOUNT, energyLevel));
}

// The armor's share is added on top, not multiplied in: 0.2 from the upgrade and 0.1 from the
// armor give 0.3. Left unrounded, as rounding to a whole number would wipe out a fraction.
float KnightInfosController::GetDefenseBonus() const {
    const Constants& c = table();
    return Bonus(c.KNIGHT_MIN_DEFENSE_BONUS, c.KNIGHT_MAX_DEFENSE_BONUS, defenseLevel) +
           GetArmorDefenseBonus();
}

float KnightInfosController::GetSpeed() const {
    const Constants& c = table();
    float s = c.KNIGHT_MIN_SPEED;
    // The upgrade moves in tenths of the range: from 4 to 6 at speedLevel 5 it gives 4 + 2 * 5 /
    // 10 = 5, and at 10 it reaches the maximum. Level 0 stays at the minimum.
    if (speedLevel > 0)
        s = s + ((c.KNIGHT_MAX_SPEED - c.KNIGHT_MIN_SPEED) * static_cast<float>(speedLevel)) / 10.0f;
    // Boots scale the upgraded speed, so a bonus of 0.1 turns 5 into 5.5. This can exceed
    // KNIGHT_MAX_SPEED, which bounds the upgrade only.
    return s + s * GetBootSpeedBonus();
}

// Depends on level alone; after a level change the field that the bar divides by is stale until
// GetInfos runs.
float KnightInfosController::GetCurrentLevelExp() const { return StatFormulas::BaseLevelExp(table(), level); }

float KnightInfosController::GetExpBonus() const {
    const Constants& c = table();
    return Bonus(c.KNIGHT_MIN_EXP_BONUS, c.KNIGHT_MAX_EXP_BONUS, expLevel) + GetPetExpBonus();
}

// --- Skills and boosts --------------------------------------------------------------------

float KnightInfosController::GetSkill1Damage() const {
    const Constants& c = table();
    // Reads the stored damage, so it already includes sword, pet and upgrade, and is only as fresh
    // as the last GetInfos. With damage 40 and a rise of 0.5 the result is 60.
    return Scaled(damage, Rise(c.SKILL1_MIN_DAMAGE, c.SKILL1_MAX_DAMAGE, skill1Level));
}
float KnightInfosController::GetSkill1Energies() const {
    const Constants& c = table();
    // Energy costs are rounded, while durations and cooldown times below keep their fractions.
    return Nearest(Rise(c.SKILL1_MIN_ENERGY, c.SKILL1_MAX_ENERGY, skill1Level));
}
float KnightInfosController::GetSkill1CoolDownTime() const {
    const Constants& c = table();
    return Fall(c.SKILL1_MIN_COOL_DOWN_TIME, c.SKILL1_MAX_COOL_DOWN_TIME, skill1Level);
}

float KnightInfosController::GetSkill2Damage() const {
    const Constants& c = table();
    return Scaled(damage, Rise(c.SKILL2_MIN_DAMAGE, c.SKILL2_MAX_DAMAGE, skill2Level));
}
float KnightInfosController::GetSkill2Energies() const {
    const Constants& c = table();
    return Nearest(Rise(c.SKILL2_MIN_ENERGY, c.SKILL2_MAX_ENERGY, skill2Level));
}
// The spelling differs from the skill2PoisonDuration field it fills, so a search for one does not
// find the other.
float KnightInfosController::GetSkill2PoisionDuration() const {
    const Constants& c = table();
    return Rise(c.SKILL2_MIN_POISON_DURATION, c.SKILL2_MAX_POISON_DURATION, skill2Level);
}
float KnightInfosController::GetSkill2CoolDownTime() const {
    const Constants& c = table();
    return Fall(c.SKILL2_MIN_COOL_DOWN_TIME, c.SKILL2_MAX_COOL_DOWN_TIME, skill2Level);
}

float KnightInfosController::GetSkill3Damage() const {
    const Constants& c = table();
    return Scaled(damage, Rise(c.SKILL3_MIN_DAMAGE, c.SKILL3_MAX_DAMAGE, skill3Level));
}
float KnightInfosController::GetSkill3Energies() const {
    const Constants& c = table();
    return Nearest(Rise(c.SKILL3_MIN_ENERGY, c.SKILL3_MAX_ENERGY, skill3Level));
}
float KnightInfosController::GetSkill3SlowDownPercentage() const {
    const Constants& c = table();
    // Passed on unrounded and in whatever unit the table uses; only skill3Level moves it.
    return Rise(c.SKILL3_MIN_SLOW_DOWN_PERCENTAGE, c.SKILL3_MAX_SLOW_DOWN_PERCENTAGE, skill3Level);
}
float KnightInfosController::GetSkill3SlowDownDuration() const {
    const Constants& c = table();
    return Rise(c.SKILL3_MIN_SLOW_DOWN_DURATION, c.SKILL3_MAX_SLOW_DOWN_DURATION, skill3Level);
}
float KnightInfosController::GetSkill3CoolDownTime() const {
    const Constants& c = table();
    return Fall(c.SKILL3_MIN_COOL_DOWN_TIME, c.SKILL3_MAX_COOL_DOWN_TIME, skill3Level);
}

float KnightInfosController::GetSpeedBoostBonus() const {
    const Constants& c = table();
    // Stands apart from GetSpeed: the boost is kept in its own field and is not part of speed.
    return Bonus(c.SPEED_BOOST_MIN_BONUS, c.SPEED_BOOST_MAX_BONUS, speedBoostLevel);
}
float KnightInfosController::GetSpeedBoostEnergies() const {
    const Constants& c = table();
    return Nearest(Rise(c.SPEED_BOOST_MIN_ENERGY, c.SPEED_BOOST_MAX_ENERGY, speedBoostLevel));
}
float KnightInfosController::GetSpeedBoostDuration() const {
    const Constants& c = table();
    return Rise(c.SPEED_BOOST_MIN_DURATION, c.SPEED_BOOST_MAX_DURATION, speedBoostLevel);
}
float KnightInfosController::GetSpeedBoostCoolDownTime() const {
    const Constants& c = table();
    return Fall(c.SPEED_BOOST_MIN_COOL_DOWN_TIME, c.SPEED_BOOST_MAX_COOL_DOWN_TIME, speedBoostLevel);
}

float KnightInfosController::GetDefenseBoostBonus() const {
    const Constants& c = table();
    // Not included in defenseBonus either; code that applies the boost has to combine the two
    // fields.
    return Bonus(c.MIN_DEFENSE_BOOST, c.MAX_DEFENSE_BOOST, defenseBoostLevel);
}
float KnightInfosController::GetDefenseBoostEnergies() const {
    const Constants& c = table();
    return Nearest(Rise(c.DEFENSE_BOOST_MIN_ENERGY, c.DEFENSE_BOOST_MAX_ENERGY, defenseBoostLevel));
}
float KnightInfosController::GetDefenseBoostDuration() const {
    const Constants& c = table();
    return Rise(c.DEFENSE_BOOST_MIN_DURATION, c.DEFENSE_BOOST_MAX_DURATION, defenseBoostLevel);
}
float KnightInfosController::GetDefenseBoostCoolDownTime() const {
    const Constants& c = table();
    return Fall(c.DEFENSE_BOOST_MIN_COOL_DOWN_TIME, c.DEFENSE_BOOST_MAX_COOL_DOWN_TIME, defenseBoostLevel);
}

float KnightInfosController::GetFinalDamage() const {
    const Constants& c = table();
    // Built on the stored damage like the three skills, not on any skill's damage, so only
    // finalLevel and the knight's own damage move it.
    return Scaled(damage, Rise(c.FINAL_MIN_DAMAGE, c.FINAL_MAX_DAMAGE, finalLevel));
}
float KnightInfosController::GetFinalEnergies() const {
    const Constants& c = table();
    return Nearest(Rise(c.FINAL_MIN_ENERGY, c.FINAL_MAX_ENERGY, finalLevel));
}
float KnightInfosController::GetFinalDuration() const {
    const Constants& c = table();
    return Rise(c.FINAL_MIN_DURATION, c.FINAL_MAX_DURATION, finalLevel);
}
float KnightInfosController::GetFinalCoolDownTime() const {
    const Constants& c = table();
    return Fall(c.FINAL_MIN_COOL_DOWN_TIME, c.FINAL_MAX_COOL_DOWN_TIME, finalLevel);
}
