/*
 * Builds player profiles for a given map level in two ways: ForLevel works one out from formulas
 * and required levels, and Owned copies one from a table row. Both start from the default profile,
 * clamp the map level, and overwrite fields, so whatever they do not touch keeps its default.
 * KnightLevelFor supplies the knight level that decides which items, skills, combos and pets
 * ForLevel grants.
 */
#include "game/bot/StageProfile.h"

#include <algorithm>
#include <string>

#include "game/profile/Constants.h"

namespace StageProfile {
namespace {

// The best item of a family (keys PREFIX1..PREFIXn) the knight level allows; its slot too.
int BestAllowed(const Constants::IntTable& required, const std::string& prefix, int knightLevel) {
    // Zero means that nothing is allowed. The walk ends at the first number missing from the
    // table, so a family's keys have to run from 1 without a gap. It does not end at an item that
    // is too demanding, so required levels need not rise with the number.
    int best = 0;
    for (int n = 1;; ++n) {
        auto it = required.find(prefix + std::to_string(n));
        if (it == required.end()) break;
        if (it->second <= knightLevel) best = n;
    }
    return best;
}

// Marks the best item and all lower numbers as owned, and returns the key to wear. With a best of
// 4 and prefix SWORD, the first four flags are set and the result is SWORD4; with none allowed, no
// flag changes and the result is N.A.
OptString Equip(BoolArray& owned, const Constants::IntTable& required, const std::string& prefix,
                int knightLevel) {
    const int best = BestAllowed(required, prefix, knightLevel);
    for (int n = 1; n <= best && static_cast<std::size_t>(n) <= owned->size(); ++n) (*owned)[n - 1] = true;
    return best > 0 ? prefix + std::to_string(best) : std::string("N.A");
}

// The knight level a campaign player holds on entering a map level (median of eight seeds of
// the campaign verb): a fast climb on the first stage's experience, then the cap from map level 51 on.
// Between the marks the level grows evenly.
constexpr struct {
    // Map levels must rise strictly from mark to mark: KnightLevelFor takes the first segment that
    // reaches the level and divides by the segment's width.
    int mapLevel, knightLevel;
} kCampaignMarks[] = {{1, 1},   {6, 7},   {11, 14}, {16, 21}, {21, 25}, {26, 30},
                      {31, 36}, {36, 40}, {41, 44}, {46, 48}, {51, 50}};

// knight, combo, six abilities, six skills (-1 locked, else its training), five worn gear
// numbers (0 none), pet (0 none, else 1 + its place in the pet shop).
constexpr int kOwned[75][20] = {
#include "game/bot/OwnedProfiles.inc"
};

}  // namespace

GameInfos Owned(int mapLevel) {
    const Constants c;
    GameInfos g = c.GetDefaultGameInfos();
    mapLevel = std::clamp(mapLevel, 1, c.MAX_MAP_LEVEL);
    // Rows count from zero, so map level 1 reads row 0. Levels past 75 share the last row, though
    // g.mapLevel keeps the real number.
    const int* row = kOwned[std::min(mapLevel, 75) - 1];
    g.level = std::min(row[0], c.KNIGHT_MAX_LEVEL);
    g.mapLevel = mapLevel;
    g.totalCoins = 0;
    // Stars go to the levels before this one: on entering level 5, slots 0 to 3 get three stars
    // and level 5's own slot keeps its default.
    for (int i = 0; i < mapLevel - 1 && static_cast<std::size_t>(i) < g.levelStars->size(); ++i)
        (*g.levelStars)[i] = 3;
    g.comboAttack = row[1];
    // The order of these pointers has to match table columns 2 to 7, and it differs from the order
    // in which ForLevel assigns the same fields.
    std::int32_t* abilities[] = {&g.damageLevel, &g.healthLevel, &g.defenseLevel,
                                 &g.energyLevel, &g.speedLevel,  &g.expLevel};
    for (int i = 0; i < 6; ++i) *abilities[i] = row[2 + i];
    std::int32_t* skills[] = {&g.skill1Level,       &g.speedBoostLevel, &g.skill2Level,
                              &g.defenseBoostLevel, &g.skill3Level,     &g.finalLevel};
    for (std::size_t i = 0; i < 6 && i < g.isSkillUnlockeds->size(); ++i) {
        // One number carries both facts: -1 gives a locked skill at level 0, 0 an unlocked but
        // untrained one, and 3 an unlocked one at level 3.
        const int v = row[8 + i];
        (*g.isSkillUnlockeds)[i] = v >= 0;
        *skills[i] = std::max(v, 0);
    }
    struct Family {
        BoolArray GameInfos::*owned;
        OptString GameInfos::*worn;
        const char* prefix;
    };
    // Listed in the order of columns 14 to 18. The member pointers let one loop fill five
    // differently named pairs of fields.
    const Family gear[] = {{&GameInfos::isSwordUnlockeds, &GameInfos::sword, "SWORD"},
                           {&GameInfos::isArmorUnlockeds, &GameInfos::armor, "ARMOR"},
                           {&GameInfos::isHelmetUnlockeds, &GameInfos::helmet, "HELMET"},
                           {&GameInfos::isGloveUnlockeds, &GameInfos::glove, "GLOVE"},
                           {&GameInfos::isBootUnlockeds, &GameInfos::boot, "BOOT"}};
    for (int i = 0; i < 5; ++i) {
        const int n = row[14 + i];
        BoolArray& owned = g.*gear[i].owned;
        // A zero, or a number beyond the owned list, leaves that family at its default. Unlike
        // Equip, this marks just the worn item as owned, not the lower ones.
        if (n <= 0 || !owned || static_cast<std::size_t>(n) > owned->size()) continue;
        (*owned)[static_cast<std::size_t>(n) - 1] = true;
        g.*gear[i].worn = std::string(gear[i].prefix) + std::to_string(n);
    }
    static const char* const pets[] = {"HECKY", "MOUSE", "GECKO", "TURTY", "GORI", "GORIG"};
    // Pet numbers start at 1, so 3 sets flag 2 and picks GECKO; 0 keeps the default pet.
    if (const int pet = row[19];
        pet > 0 && pet <= 6 && static_cast<std::size_t>(pet) <= g.isPetUnlockeds->size()) {
        (*g.isPetUnlockeds)[static_cast<std::size_t>(pet) - 1] = true;
        g.pet = pets[pet - 1];
    }
    return g;
}

// Interpolates in whole numbers, multiplying before dividing so the fraction is dropped once, at
// the end. Map level 15 lies between marks (11, 14) and (16, 21): 14 + 7 * 4 / 5 = 14 + 5 = 19.
// Levels beyond the last mark stay at its knight level.
int KnightLevelFor(int mapLevel) {
    const auto& first = kCampaignMarks[0];
    if (mapLevel <= first.mapLevel) return first.knightLevel;
    for (std::size_t i = 1; i < std::size(kCampaignMarks); ++i) {
        const auto& a = kCampaignMarks[i - 1];
        const auto& b = kCampaignMarks[i];
        if (mapLevel <= b.mapLevel)
            return a.knightLevel +
                   (b.knightLevel - a.knightLevel) * (mapLevel - a.mapLevel) / (b.mapLevel - a.mapLevel);
    }
    return std::end(kCampaignMarks)[-1].knightLevel;
}

GameInfos ForLevel(int mapLevel) {
    const Constants c;
    GameInfos g = c.GetDefaultGameInfos();
    mapLevel = std::clamp(mapLevel, 1, c.MAX_MAP_LEVEL);
    const int kl = std::min(KnightLevelFor(mapLevel), c.KNIGHT_MAX_LEVEL);
    // Integer division makes these grow in steps: map level 15 gives abilities 2 and skills 1.
    // Abilities reach their cap of 10 at map level 70.
    const int ability = std::min(10, mapLevel / 7);
    const int skill = std::min(10, mapLevel / 8);

    g.level = kl;
    g.mapLevel = mapLevel;
    g.totalCoins = 0;
    for (int i = 0; i < mapLevel - 1 && static_cast<std::size_t>(i) < g.levelStars->size(); ++i)
        (*g.levelStars)[i] = 3;
    g.damageLevel = g.healthLevel = g.energyLevel = g.defenseLevel = g.speedLevel = g.expLevel = ability;

    int combo = 2;
    // The combo number is read from the last character of the key, so keys must end in a single
    // digit. Taking the maximum makes the table's order irrelevant, and 2 is the floor.
    for (const auto& [key, lvl] : c.ATTACKS_REQUIRED_LEVEL)
        if (lvl <= kl) combo = std::max(combo, key.back() - '0');
    g.comboAttack = combo;

    // Slots in the skill hall's order, each needing its knight level.
    const int need[6] = {c.SKILL1_REQUIRED_LEVEL, c.SPEED_BOOST_REQUIRED_LEVEL,
                         c.SKILL2_REQUIRED_LEVEL, c.DEFENSE_BOOST_REQUIRED_LEVEL,
                         c.SKILL3_REQUIRED_LEVEL, c.FINAL_REQUIRED_LEVEL};
    for (std::size_t i = 0; i < 6 && i < g.isSkillUnlockeds->size(); ++i)
        (*g.isSkillUnlockeds)[i] = kl >= need[i];
    // Reads the flags set just above, so it must run after that loop; a locked skill gets level 0
    // whatever the map level.
    auto lvlIf = [&](std::size_t slot) { return (*g.isSkillUnlockeds)[slot] ? skill : 0; };
    g.skill1Level = lvlIf(0);
    g.speedBoostLevel = lvlIf(1);
    g.skill2Level = lvlIf(2);
    g.defenseBoostLevel = lvlIf(3);
    g.skill3Level = lvlIf(4);
    g.finalLevel = lvlIf(5);

    g.sword = Equip(g.isSwordUnlockeds, c.SWORDS_REQUIRED_LEVEL, "SWORD", kl);
    // The knight is never left without a sword, even when the table allows none at this level; the
    // other gear may stay at N.A.
    if (*g.sword == "N.A") g.sword = "SWORD1";
    g.helmet = Equip(g.isHelmetUnlockeds, c.HELMETS_REQUIRED_LEVEL, "HELMET", kl);
    g.armor = Equip(g.isArmorUnlockeds, c.ARMORS_REQUIRED_LEVEL, "ARMOR", kl);
    g.boot = Equip(g.isBootUnlockeds, c.BOOTS_REQUIRED_LEVEL, "BOOT", kl);
    g.glove = Equip(g.isGloveUnlockeds, c.GLOVES_REQUIRED_LEVEL, "GLOVE", kl);

    // Pets: the latest one the knight level allows, the earlier ones owned too.
    const struct {
        const char* key;
        int required;
    } pets[] = {{"HECKY", c.HECKY_REQUIRED_LEVEL}, {"MOUSE", c.MOUSE_REQUIRED_LEVEL},
                {"GECKO", c.GECKO_REQUIRED_LEVEL}, {"TURTY", c.TURTY_REQUIRED_LEVEL},
                {"GORI", c.GORI_REQUIRED_LEVEL},   {"GORIG", c.GORIG_REQUIRED_LEVEL}};
    // Each allowed pet overwrites the one before, so the last allowed entry in the list is the one
    // that comes along.
    for (std::size_t i = 0; i < 6 && i < g.isPetUnlockeds->size(); ++i)
        if (pets[i].required <= kl) {
            (*g.isPetUnlockeds)[i] = true;
            g.pet = pets[i].key;
        }
    return g;
}

}  // namespace StageProfile
