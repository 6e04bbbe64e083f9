#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The arrays of a record are shared, never copied: the profile keeps the very arrays it
// loaded, the shops set slots in place, and every record it saves hands the same arrays on.
// A null pointer is an absent array (the file format allows it; our writer never makes one).
using IntArray = std::shared_ptr<std::vector<std::int32_t>>;
using BoolArray = std::shared_ptr<std::vector<bool>>;
// An absent string is std::nullopt.
using OptString = std::optional<std::string>;

// The saved game: the player's whole progress, written and read whole. The 33 fields are
// declared in the order they take in the save file.
class GameInfos {
public:
    static constexpr int kFieldCount = 33;

    GameInfos(std::int32_t level, std::int32_t totalCoins, std::int32_t mapLevel, IntArray levelStars,
              float sfxVolume, float musicVolume, std::int32_t damageLevel, std::int32_t healthLevel,
              std::int32_t energyLevel, std::int32_t defenseLevel, std::int32_t speedLevel,
              std::int32_t expLevel, float exp, std::int32_t comboAttack, BoolArray isSkillUnlockeds,
              std::int32_t skill1Level, std::int32_t speedBoostLevel, std::int32_t skill2Level,
              std::int32_t defenseBoostLevel, std::int32_t skill3Level, std::int32_t finalLevel,
              BoolArray isPetUnlockeds, OptString pet, BoolArray isSwordUnlockeds, OptString sword,
              BoolArray isHelmetUnlockeds, OptString helmet, BoolArray isArmorUnlockeds, OptString armor,
              BoolArray isBootUnlockeds, OptString boot, BoolArray isGloveUnlockeds, OptString glove);

    std::int32_t level;
    std::int32_t totalCoins;
    std::int32_t mapLevel;
    IntArray levelStars;
    float sfxVolume;
    float musicVolume;
    std::int32_t damageLevel;
    std::int32_t healthLevel;
    std::int32_t energyLevel;
    std::int32_t defenseLevel;
    std::int32_t speedLevel;
    std::int32_t expLevel;
    float exp;
    std::int32_t comboAttack;
    BoolArray isSkillUnlockeds;
    std::int32_t skill1Level;
    std::int32_t speedBoostLevel;
    std::int32_t skill2Level;
    std::int32_t defenseBoostLevel;
    std::int32_t skill3Level;
    std::int32_t finalLevel;
    BoolArray isPetUnlockeds;
    OptString pet;
    BoolArray isSwordUnlockeds;
    OptString sword;
    BoolArray isHelmetUnlockeds;
    OptString helmet;
    BoolArray isArmorUnlockeds;
    OptString armor;
    BoolArray isBootUnlockeds;
    OptString boot;
    BoolArray isGloveUnlockeds;
    OptString glove;

    // Field-by-field equality, comparing array contents (not identity).
    bool SameValues(const GameInfos& other) const;
};
