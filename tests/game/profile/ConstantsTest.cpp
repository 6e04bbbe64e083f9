/*
 * Pins the game's constants and the profile a new player starts with. The item tables are checked
 * by their keys, which have to be exactly the numbered names of their family, and by a few chosen
 * values. The default profile is compared field by field, then against a second one to show that
 * they share no arrays. Most tests use a plain local Constants, with no scene around it.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/profile/Constants.h"

namespace {

// Takes any map, since the tables differ in value type, and drops the values so that only the
// names are compared.
std::set<std::string> Keys(const auto& table) {
    std::set<std::string> keys;
    for (const auto& [k, v] : table) keys.insert(k);
    return keys;
}

// Family("BOOT", 5) is BOOT1 to BOOT5. Comparing whole sets catches a surplus key as well as a
// missing one.
std::set<std::string> Family(const std::string& stem, int count) {
    std::set<std::string> keys;
    for (int i = 1; i <= count; ++i) keys.insert(stem + std::to_string(i));
    return keys;
}

TEST(Constants, InstanceIsSetOnAwakeAndClearedWithTheComponent) {
    {
        Constants c;
        EXPECT_EQ(Constants::Instance, nullptr);
        // Called by hand because no scene does it here; constructing the object alone leaves
        // Instance null. The end of the block destroys it, which has to clear the pointer again.
        c.Awake();
        EXPECT_EQ(Constants::Instance, &c);
    }
    EXPECT_EQ(Constants::Instance, nullptr);
}

TEST(Constants, DictionariesHoldExactlyTheItemsOfTheirFamily) {
    const Constants c;
    EXPECT_EQ(Keys(c.ATTACKS_REQUIRED_LEVEL), Family("ATTACK", 6));
    EXPECT_EQ(Keys(c.ATTACKS_PRICE), Family("ATTACK", 6));
    // Pointers in a braced list must share one type, so the level and price tables go through one
    // loop and the bonus tables are checked apart.
    for (const auto* t : {&c.SWORDS_REQUIRED_LEVEL, &c.SWORDS_PRICE}) EXPECT_EQ(Keys(*t), Family("SWORD", 8));
    EXPECT_EQ(Keys(c.SWORDS_BOBUS_DAMAGE), Family("SWORD", 8));
    for (const auto* t : {&c.HELMETS_REQUIRED_LEVEL, &c.HELMETS_PRICE})
        EXPECT_EQ(Keys(*t), Family("HELMET", 7));
    EXPECT_EQ(Keys(c.HELMETS_BOBUS_HEALTH), Family("HELMET", 7));
    for (const auto* t : {&c.ARMORS_REQUIRED_LEVEL, &c.ARMORS_PRICE}) EXPECT_EQ(Keys(*t), Family("ARMOR", 5));
    for (const auto* t : {&c.ARMORS_DEFENSE_BONUS, &c.ARMORS_HEALTH_BONUS})
        EXPECT_EQ(Keys(*t), Family("ARMOR", 5));
    for (const auto* t : {&c.BOOTS_REQUIRED_LEVEL, &c.BOOTS_PRICE}) EXPECT_EQ(Keys(*t), Family("BOOT", 5));
    EXPECT_EQ(Keys(c.BOOTS_SPEED_BONUS), Family("BOOT", 5));
    for (const auto* t : {&c.GLOVES_REQUIRED_LEVEL, &c.GLOVES_PRICE}) EXPECT_EQ(Keys(*t), Family("GLOVE", 5));
    EXPECT_EQ(Keys(c.GLOVES_ENERGY_BONUS), Family("GLOVE", 5));
}

TEST(Constants, FreeStartingItemsAndOddlySpelledFields) {
    const Constants c;
    EXPECT_EQ(c.SWORDS_PRICE.at("SWORD1"), 0);
    EXPECT_EQ(c.SWORDS_REQUIRED_LEVEL.at("SWORD1"), 0);
    for (const char* attack : {"ATTACK1", "ATTACK2"}) {
        EXPECT_EQ(c.ATTACKS_PRICE.at(attack), 0) << attack;
        EXPECT_EQ(c.ATTACKS_REQUIRED_LEVEL.at(attack), 1) << attack;
    }
    // The field name has a lower-case l before the digit.
    EXPECT_EQ(c.SKILLl1_BASIC_PRICE, 400);
    // Last entry of its family; like the other bonuses checked here, the value is exact in a
    // float, so plain equality works.
    EXPECT_EQ(c.SWORDS_BOBUS_DAMAGE.at("SWORD8"), 50.0f);
    EXPECT_EQ(c.HELMETS_BOBUS_HEALTH.at("HELMET7"), 40.0f);
    EXPECT_EQ(c.ARMORS_DEFENSE_BONUS.at("ARMOR5"), 0.25f);
    EXPECT_EQ(c.GORIG_UNLOCK_MONEY, 200000);
    EXPECT_EQ(c.KNIGHT_MAX_LEVEL, 50);
    EXPECT_EQ(c.MAX_COINS, 500000);
    // The same 75 as the length of the star array below, one entry per level.
    EXPECT_EQ(c.MAX_MAP_LEVEL, 75);
}

TEST(Constants, DefaultProfileIsANewPlayer) {
    const Constants c;
    const IntArray stars = c.GetDefaultLevelStars();
    EXPECT_EQ(*stars, std::vector<std::int32_t>(75, 0));

    const GameInfos g = c.GetDefaultGameInfos();
    EXPECT_EQ(g.level, 1);
    EXPECT_EQ(g.totalCoins, 0);
    EXPECT_EQ(g.mapLevel, 1);
    EXPECT_EQ(*g.levelStars, std::vector<std::int32_t>(75, 0));
    EXPECT_EQ(g.sfxVolume, 0.5f);
    EXPECT_EQ(g.musicVolume, 0.5f);
    for (int v :
         {g.damageLevel, g.healthLevel, g.energyLevel, g.defenseLevel, g.speedLevel, g.expLevel,
          g.skill1Level, g.speedBoostLevel, g.skill2Level, g.defenseBoostLevel, g.skill3Level, g.finalLevel})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(g.exp, 0.0f);
    EXPECT_EQ(g.comboAttack, 2);
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(*g.isSkillUnlockeds, (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(*g.isPetUnlockeds, std::vector<bool>(6, false));
    EXPECT_EQ(*g.isSwordUnlockeds,
              (std::vector<bool>{true, false, false, false, false, false, false, false}));
    EXPECT_EQ(*g.isHelmetUnlockeds, std::vector<bool>(7, false));
    for (const BoolArray& a : {g.isArmorUnlockeds, g.isBootUnlockeds, g.isGloveUnlockeds})
        EXPECT_EQ(*a, std::vector<bool>(5, false));
    // Matches the one sword unlocked above, so the new player wears something owned.
    EXPECT_EQ(g.sword, "SWORD1");
    // An empty slot holds the text "N.A", not an optional without value.
    for (const OptString& s : {g.pet, g.helmet, g.armor, g.boot, g.glove}) EXPECT_EQ(s, "N.A");

    // Every call hands out arrays of its own: a shop writing into one must not touch another.
    const GameInfos other = c.GetDefaultGameInfos();
    // Compares the array pointers, not the contents, which are equal: it holds only if each call
    // made its own array.
    EXPECT_NE(other.levelStars, g.levelStars);
    EXPECT_NE(other.isSwordUnlockeds, g.isSwordUnlockeds);
}

}  // namespace
