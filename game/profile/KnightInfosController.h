#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/profile/GameInfos.h"

class Constants;

// The live player profile of a scene: the saved fields, the knight's statistics derived
// from them, and the coin and level displays. It reads the save file when it starts and
// writes it only when asked (SaveGame); a change not saved before the scene ends is lost.
//
// Execution order -100: its Start (loading the save, deriving the statistics) must have run
// before the knight copies the statistics and the sound manager takes the volumes.
class KnightInfosController : public eng::Component {
public:
    static constexpr int kExecutionOrder = -100;

    // The live profile; set in Awake.
    static KnightInfosController* Instance;

    KnightInfosController();
    ~KnightInfosController() override;
    void Awake() override;
    // Loads the save (or takes the new-player profile) and derives the statistics.
    void Start() override;

    // The start-up without the file lookup: `loaded` is what the save file gave, or nothing.
    // Absent arrays or strings in a loaded record are completed from the new-player profile,
    // and short arrays padded, so no caller ever indexes past an owned-items array.
    void LoadProfile(std::optional<GameInfos> loaded);

    // Recomputes every derived field from the saved ones (skill damages from the new damage).
    void GetInfos();
    // Adds coins, capped at MAX_COINS, and shows the total. Does not save.
    void AddCoins(int numCoins);
    // Writes the saved fields to the save file as a new record sharing this profile's arrays.
    // The disk work happens off the frame; SaveLoadSystem reports how it went. Refused while
    // the save on disk could not be read, so a good save out of reach is never overwritten.
    void SaveGame();
    // Why the save on disk could not be read at start (empty when it could, or there was none).
    const std::string& unreadableSave() const { return unreadableSave_; }
    // The record SaveGame writes.
    GameInfos BuildGameInfos() const;

    float GetCurrentDamage() const;
    float GetCurrentHealth() const;
    float GetHealthRecoverSpeed() const;
    float GetHealthRecoverAmount() const;
    float GetCurrentEnergies() const;
    float GetEnergyRecoverSpeed() const;
    float GetEnergyRecoverAmount() const;
    float GetDefenseBonus() const;
    float GetSpeed() const;
    float GetCurrentLevelExp() const;
    float GetExpBonus() const;
    float GetSkill1Damage() const;
    float GetSkill1Energies() const;
    float GetSkill1CoolDownTime() const;
    float GetSkill2Damage() const;
    float GetSkill2Energies() const;
    float GetSkill2PoisionDuration() const;
    float GetSkill2CoolDownTime() const;
    float GetSkill3Damage() const;
    float GetSkill3Energies() const;
    float GetSkill3SlowDownPercentage() const;
    float GetSkill3SlowDownDuration() const;
    float GetSkill3CoolDownTime() const;
    float GetSpeedBoostBonus() const;
    float GetSpeedBoostEnergies() const;
    float GetSpeedBoostDuration() const;
    float GetSpeedBoostCoolDownTime() const;
    float GetDefenseBoostBonus() const;
    float GetDefenseBoostEnergies() const;
    float GetDefenseBoostDuration() const;
    float GetDefenseBoostCoolDownTime() const;
    float GetFinalDamage() const;
    float GetFinalEnergies() const;
    float GetFinalDuration() const;
    float GetFinalCoolDownTime() const;

    // Pets count only when taken along and owned.
    float GetPetDamageBonus() const;
    float GetPetHealthBonus() const;
    float GetPetEnergyBonus() const;
    float GetPetExpBonus() const;
    // Equipment; "N.A" (or a key the tables do not know) gives nothing.
    float GetHelmetHealthBonus() const;
    float GetArmorHealthBonus() const;
    float GetArmorDefenseBonus() const;
    float GetGloveEnergyBonus() const;
    float GetBootSpeedBonus() const;
    float GetSwordDamageBonus() const;
    // Ability upgrades.
    float GetDamageBonus() const;
    float GetHealthBonus() const;
    float GetEnergyBonus() const;

    // Displays the scene wires in (typically to a Text's SetText and an Image's fill amount).
    // Plain callbacks keep the profile free of the UI toolkit; an empty one is skipped.
    std::function<void(std::string_view)> txtCoin;   // every scene with a profile
    std::function<void(std::string_view)> txtLevel;  // optional
    std::function<void(float)> expBar;               // optional, fill amount 0..1

    int level = 1;
    int totalCoins = 0;
    int mapLevel = 1;
    IntArray levelStars;
    float sfxVolume = 0.5f;
    float musicVolume = 0.5f;
    float flyGravity = 0.4f;
    int damageLevel = 0;
    float damage = 0;
    int healthLevel = 0;
    float health = 0;
    float healthRecoverSpeed = 0;
    float healthRecoverAmount = 0;
    int energyLevel = 0;
    float energy = 0;
    float energyRecoverSpeed = 0;
    float energyRecoverAmount = 0;
    int defenseLevel = 0;
    float defenseBonus = 0;
    int speedLevel = 0;
    float speed = 0;
    int expLevel = 0;
    float currentLevelExp = 0;
    float exp = 0;
    float expBonus = 0;
    int comboAttack = 2;
    BoolArray isSkillUnlockeds;
    int skill1Level = 0;
    float skill1Damage = 0;
    float skill1Energy = 0;
    float skill1CoolDownTime = 0;
    int skill2Level = 0;
    float skill2Damage = 0;
    float skill2Energy = 0;
    float skill2PoisonDuration = 0;
    float skill2CoolDownTime = 0;
    int skill3Level = 0;
    float skill3Damage = 0;
    float skill3Energy = 0;
    float skill3SlowDownPercentage = 0;
    float skill3SlowDownDuration = 0;
    float skill3CoolDownTime = 0;
    int speedBoostLevel = 0;
    float speedBoostBonus = 0;
    float speedBoostEnergy = 0;
    float speedBoostDuration = 0;
    float speedBoostCoolDownTime = 0;
    int defenseBoostLevel = 0;
    float defenseBoostBonus = 0;
    float defenseBoostEnergy = 0;
    float defenseBoostDuration = 0;
    float defenseBoostCoolDownTime = 0;
    int finalLevel = 0;
    float finalDamage = 0;
    float finalEnergy = 0;
    float finalDuration = 0;
    float finalCoolDownTime = 0;
    BoolArray isPetUnlockeds;
    std::string pet = "N.A";
    BoolArray isSwordUnlockeds;
    std::string sword = "SWORD1";
    BoolArray isHelmetUnlockeds;
    std::string helmet = "N.A";
    BoolArray isArmorUnlockeds;
    std::string armor = "N.A";
    BoolArray isBootUnlockeds;
    std::string boot = "N.A";
    BoolArray isGloveUnlockeds;
    std::string glove = "N.A";

private:
    std::string unreadableSave_;
    const Constants& table() const;
    bool OwnsPet(std::string_view key, std::size_t slot) const;
    void ShowCoins() const;
};
