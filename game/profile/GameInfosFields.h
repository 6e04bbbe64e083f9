/*
 * Describes the saved record as a constexpr table, so that generic code can loop over the fields
 * and reach each one with std::visit. Order matters: a field's index here is its place in the
 * written stream. Adding a field means extending GameInfos, its constructor, kFieldCount and this
 * table together.
 */
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "game/profile/GameInfos.h"

// One table of the record's 33 fields in file order, so the stream writer and reader, the
// JSON tools and the tests walk the same list instead of spelling the fields out each time.
struct GameInfosField {
    enum class Kind { Int32, Single, IntArray, BoolArray, String };
    using Member = std::variant<std::int32_t GameInfos::*, float GameInfos::*, IntArray GameInfos::*,
                                BoolArray GameInfos::*, OptString GameInfos::*>;
    // Serves as both the member name in the stream and the key in JSON, so renaming a field here
    // makes saves written under the former name unreadable.
    std::string_view name;
    // Must agree with the type held in member: the stream writer declares the field from kind but
    // writes the value according to member.
    Kind kind;
    // Used as infos.*member inside std::visit, where the alternative held also gives the field's
    // C++ type.
    Member member;
    // JSON input must have exactly this many items: levelStars with 74 is refused.
    std::size_t length;  // arrays: the number of items of the family; 0 otherwise
};

// A row too many does not compile, but a row too few does: the last entry is then
// value-initialised, with an empty name and a null member pointer.
inline constexpr std::array<GameInfosField, GameInfos::kFieldCount> kGameInfosFields = {{
    {"level", GameInfosField::Kind::Int32, &GameInfos::level, 0},
    {"totalCoins", GameInfosField::Kind::Int32, &GameInfos::totalCoins, 0},
    {"mapLevel", GameInfosField::Kind::Int32, &GameInfos::mapLevel, 0},
    {"levelStars", GameInfosField::Kind::IntArray, &GameInfos::levelStars, 75},
    {"sfxVolume", GameInfosField::Kind::Single, &GameInfos::sfxVolume, 0},
    {"musicVolume", GameInfosField::Kind::Single, &GameInfos::musicVolume, 0},
    {"damageLevel", GameInfosField::Kind::Int32, &GameInfos::damageLevel, 0},
    {"healthLevel", GameInfosField::Kind::Int32, &GameInfos::healthLevel, 0},
    {"energyLevel", GameInfosField::Kind::Int32, &GameInfos::energyLevel, 0},
    {"defenseLevel", GameInfosField::Kind::Int32, &GameInfos::defenseLevel, 0},
    {"speedLevel", GameInfosField::Kind::Int32, &GameInfos::speedLevel, 0},
    {"expLevel", GameInfosField::Kind::Int32, &GameInfos::expLevel, 0},
    {"exp", GameInfosField::Kind::Single, &GameInfos::exp, 0},
    {"comboAttack", GameInfosField::Kind::Int32, &GameInfos::comboAttack, 0},
    {"isSkillUnlockeds", GameInfosField::Kind::BoolArray, &GameInfos::isSkillUnlockeds, 6},
    {"skill1Level", GameInfosField::Kind::Int32, &GameInfos::skill1Level, 0},
    {"speedBoostLevel", GameInfosField::Kind::Int32, &GameInfos::speedBoostLevel, 0},
    {"skill2Level", GameInfosField::Kind::Int32, &GameInfos::skill2Level, 0},
    {"defenseBoostLevel", GameInfosField::Kind::Int32, &GameInfos::defenseBoostLevel, 0},
    {"skill3Level", GameInfosField::Kind::Int32, &GameInfos::skill3Level, 0},
    {"finalLevel", GameInfosField::Kind::Int32, &GameInfos::finalLevel, 0},
    {"isPetUnlockeds", GameInfosField::Kind::BoolArray, &GameInfos::isPetUnlockeds, 6},
    {"pet", GameInfosField::Kind::String, &GameInfos::pet, 0},
    {"isSwordUnlockeds", GameInfosField::Kind::BoolArray, &GameInfos::isSwordUnlockeds, 8},
    {"sword", GameInfosField::Kind::String, &GameInfos::sword, 0},
    {"isHelmetUnlockeds", GameInfosField::Kind::BoolArray, &GameInfos::isHelmetUnlockeds, 7},
    {"helmet", GameInfosField::Kind::String, &GameInfos::helmet, 0},
    {"isArmorUnlockeds", GameInfosField::Kind::BoolArray, &GameInfos::isArmorUnlockeds, 5},
    {"armor", GameInfosField::Kind::String, &GameInfos::armor, 0},
    {"isBootUnlockeds", GameInfosField::Kind::BoolArray, &GameInfos::isBootUnlockeds, 5},
    {"boot", GameInfosField::Kind::String, &GameInfos::boot, 0},
    {"isGloveUnlockeds", GameInfosField::Kind::BoolArray, &GameInfos::isGloveUnlockeds, 5},
    {"glove", GameInfosField::Kind::String, &GameInfos::glove, 0},
}};

// Index of a field by name, or -1.
constexpr int FindGameInfosField(std::string_view name) {
    // The match is exact and case-sensitive: "mapLevel" gives 2, while "MapLevel" runs through the
    // whole table and gives -1.
    for (std::size_t i = 0; i < kGameInfosFields.size(); ++i)
        if (kGameInfosFields[i].name == name) return static_cast<int>(i);
    return -1;
}
