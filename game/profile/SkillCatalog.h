#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/profile/Constants.h"
#include "game/profile/GameInfos.h"

// One skill or boost of the skill hall's chain, as the skill shop and the campaign player both
// read it: the shop's key, the card that opens it, its slot in the saved record, its level
// there, what unlocking it costs and needs, and the skill that must be unlocked first.
struct SkillEntry {
    std::string_view key;
    std::string_view card;
    std::size_t slot;  // of isSkillUnlockeds
    std::int32_t GameInfos::*level;
    int Constants::*price;
    int Constants::*requiredLevel;
    int prerequisite;  // slot unlocked first, or -1
};

// The chain in unlock order.
inline constexpr std::array<SkillEntry, 6> kSkillCatalog = {{
    {"SKILL1", "Skill1", 0, &GameInfos::skill1Level, &Constants::SKILLl1_BASIC_PRICE,
     &Constants::SKILL1_REQUIRED_LEVEL, -1},
    {"SPEED BOOST", "SpeedBoost", 1, &GameInfos::speedBoostLevel, &Constants::SPEED_BOOST_BASIC_PRICE,
     &Constants::SPEED_BOOST_REQUIRED_LEVEL, -1},
    {"SKILL2", "Skill2", 2, &GameInfos::skill2Level, &Constants::SKILL2_BASIC_PRICE,
     &Constants::SKILL2_REQUIRED_LEVEL, 1},
    {"DEFENSE BOOST", "DefenseBoost", 3, &GameInfos::defenseBoostLevel, &Constants::DEFENSE_BOOST_BASIC_PRICE,
     &Constants::DEFENSE_BOOST_REQUIRED_LEVEL, 2},
    {"SKILL3", "Skill3", 4, &GameInfos::skill3Level, &Constants::SKILL3_BASIC_PRICE,
     &Constants::SKILL3_REQUIRED_LEVEL, 3},
    {"FINAL", "FinalSkill", 5, &GameInfos::finalLevel, &Constants::FINAL_BASIC_PRICE,
     &Constants::FINAL_REQUIRED_LEVEL, 4},
}};
