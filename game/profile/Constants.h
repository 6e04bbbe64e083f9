#pragma once
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/profile/GameInfos.h"

// The one table of balance values: base statistics and upgrade ranges of the knight, prices
// and required knight levels of everything for sale, equipment and pet bonuses, and the
// global limits. Values are set here at construction and never change while the game runs.
// Names are the game's own, odd spellings included (SKILLl1_BASIC_PRICE, ..._BOBUS_...).
class Constants : public eng::Component {
public:
    using IntTable = std::map<std::string, int, std::less<>>;
    using FloatTable = std::map<std::string, float, std::less<>>;

    // The live table; set in Awake so every component finds it before its first frame. Readers
    // go through Table(), which also answers where a scene holds none.
    static Constants* Instance;
    // The live table, or one of the default values when the scene holds none (tools, scenes
    // built in part), so no reader keeps a copy of a value of its own.
    static const Constants& Table();

    Constants();
    ~Constants() override;
    void Awake() override;

    // A new player's star ratings: 75 zeros.
    IntArray GetDefaultLevelStars() const;
    // A new player's profile, with fresh arrays on every call.
    GameInfos GetDefaultGameInfos() const;

    // A table's value for one of its keys; 0 for a key it does not hold ("N.A", a save edited
    // by hand or written by a later version), which must not stop the game.
    static int Lookup(const IntTable& table, std::string_view key);
    static float Lookup(const FloatTable& table, std::string_view key);
    // What raising an ability from `level` to the next costs.
    int AbilityPrice(int level) const { return BASIC_ABILITY_PRICE * (level + 1); }

    // Global limits.
    int KNIGHT_MAX_LEVEL = 50;
    int MAX_COINS = 500000;
    int MAX_MAP_LEVEL = 75;

    // Knight base statistics and ability ranges. Recover speeds are intervals in seconds:
    // MAX applies at ability level 0 and MIN at level 10.
    float KNIGHT_BASIC_DAMAGE = 5;
    float KNIGHT_MIN_DAMAGE_BONUS = 0.1f;
    float KNIGHT_MAX_DAMAGE_BONUS = 0.5f;
    float KNIGHT_BASIC_HEALTH = 70;
    float KNIGHT_MIN_HEALTH_RECOVER_SPEED = 0.85f;
    float KNIGHT_MAX_HEALTH_RECOVER_SPEED = 1.85f;
    float KNIGHT_MIN_HEALTH_RECOVER_AMOUNT = 1;
    float KNIGHT_MAX_HEALTH_RECOVER_AMOUNT = 3;
    float KNIGHT_MIN_HEALTH_BONUS = 0.1f;
    float KNIGHT_MAX_HEALTH_BONUS = 0.4f;
    float KNIGHT_BASIC_ENERGY = 10;
    float KNIGHT_MIN_ENERGY_RECOVER_SPEED = 1.5f;
    float KNIGHT_MAX_ENERGY_RECOVER_SPEED = 2.5f;
    float KNIGHT_MIN_ENERGY_RECOVER_AMOUNT = 1;
    float KNIGHT_MAX_ENERGY_RECOVER_AMOUNT = 2;
    float KNIGHT_MIN_ENERGY_BONUS = 0.1f;
    float KNIGHT_MAX_ENERGY_BONUS = 0.4f;
    float KNIGHT_MIN_DEFENSE_BONUS = 0.1f;
    float KNIGHT_MAX_DEFENSE_BONUS = 0.3f;
    float KNIGHT_MIN_SPEED = 2.7f;
    float KNIGHT_MAX_SPEED = 3.2f;
    float KNIGHT_BASIC_EXP = 50;
    float KNIGHT_MIN_EXP_BONUS = 0.1f;
    float KNIGHT_MAX_EXP_BONUS = 0.4f;

    // Combo attacks.
    IntTable ATTACKS_REQUIRED_LEVEL = {{"ATTACK1", 1},  {"ATTACK2", 1},  {"ATTACK3", 4},
                                       {"ATTACK4", 10}, {"ATTACK5", 15}, {"ATTACK6", 20}};
    IntTable ATTACKS_PRICE = {{"ATTACK1", 0},    {"ATTACK2", 0},    {"ATTACK3", 1000},
                              {"ATTACK4", 2000}, {"ATTACK5", 4000}, {"ATTACK6", 10000}};

    // Skills and boosts: every purchase or upgrade costs the flat price. Cool-downs shrink
    // with upgrades (MAX at level 0, MIN at level 10); everything else rises from MIN to MAX.
    int SKILL1_REQUIRED_LEVEL = 1;
    int SKILLl1_BASIC_PRICE = 400;
    float SKILL1_MIN_DAMAGE = 0.2f;
    float SKILL1_MAX_DAMAGE = 0.4f;
    float SKILL1_MIN_ENERGY = 3;
    float SKILL1_MAX_ENERGY = 6;
    float SKILL1_MIN_COOL_DOWN_TIME = 5;
    float SKILL1_MAX_COOL_DOWN_TIME = 7;
    int SKILL2_REQUIRED_LEVEL = 10;
    int SKILL2_BASIC_PRICE = 1200;
    float SKILL2_MIN_DAMAGE = 0.4f;
    float SKILL2_MAX_DAMAGE = 0.6f;
    float SKILL2_MIN_ENERGY = 5;
    float SKILL2_MAX_ENERGY = 8;
    float SKILL2_MIN_POISON_DURATION = 5;
    float SKILL2_MAX_POISON_DURATION = 10;
    float SKILL2_MIN_COOL_DOWN_TIME = 6;
    float SKILL2_MAX_COOL_DOWN_TIME = 8;
    int SKILL3_REQUIRED_LEVEL = 20;
    int SKILL3_BASIC_PRICE = 2000;
    float SKILL3_MIN_DAMAGE = 0.6f;
    float SKILL3_MAX_DAMAGE = 0.8f;
    float SKILL3_MIN_ENERGY = 7;
    float SKILL3_MAX_ENERGY = 10;
    float SKILL3_MIN_SLOW_DOWN_PERCENTAGE = 0.15f;
    float SKILL3_MAX_SLOW_DOWN_PERCENTAGE = 0.45f;
    float SKILL3_MIN_SLOW_DOWN_DURATION = 4;
    float SKILL3_MAX_SLOW_DOWN_DURATION = 8;
    float SKILL3_MIN_COOL_DOWN_TIME = 10;
    float SKILL3_MAX_COOL_DOWN_TIME = 12;
    int SPEED_BOOST_REQUIRED_LEVEL = 6;
    int SPEED_BOOST_BASIC_PRICE = 600;
    float SPEED_BOOST_MIN_BONUS = 0.15f;
    float SPEED_BOOST_MAX_BONUS = 0.35f;
    float SPEED_BOOST_MIN_ENERGY = 3;
    float SPEED_BOOST_MAX_ENERGY = 6;
    float SPEED_BOOST_MIN_DURATION = 16;
    float SPEED_BOOST_MAX_DURATION = 24;
    float SPEED_BOOST_MIN_COOL_DOWN_TIME = 14;
    float SPEED_BOOST_MAX_COOL_DOWN_TIME = 18;
    int DEFENSE_BOOST_REQUIRED_LEVEL = 12;
    int DEFENSE_BOOST_BASIC_PRICE = 1500;
    float MIN_DEFENSE_BOOST = 0.1f;
    float MAX_DEFENSE_BOOST = 0.3f;
    float DEFENSE_BOOST_MIN_ENERGY = 4;
    float DEFENSE_BOOST_MAX_ENERGY = 7;
    float DEFENSE_BOOST_MIN_DURATION = 16;
    float DEFENSE_BOOST_MAX_DURATION = 24;
    float DEFENSE_BOOST_MIN_COOL_DOWN_TIME = 14;
    float DEFENSE_BOOST_MAX_COOL_DOWN_TIME = 18;
    int FINAL_REQUIRED_LEVEL = 25;
    int FINAL_BASIC_PRICE = 2500;
    float FINAL_MIN_DAMAGE = 0.1f;
    float FINAL_MAX_DAMAGE = 0.5f;
    float FINAL_MIN_ENERGY = 12;
    float FINAL_MAX_ENERGY = 15;
    float FINAL_MIN_DURATION = 3;
    float FINAL_MAX_DURATION = 5;
    float FINAL_MIN_COOL_DOWN_TIME = 10;
    float FINAL_MAX_COOL_DOWN_TIME = 12;

    // Raising an ability from level n to n + 1 costs (n + 1) times this.
    int BASIC_ABILITY_PRICE = 150;

    // Pets, slot order "HECKY", "MOUSE", "GECKO", "TURTY", "GORI", "GORIG".
    int HECKY_REQUIRED_LEVEL = 6;
    float HECKY_EXP_BONUS = 0.1f;
    int HECKY_UNLOCK_MONEY = 2000;
    int MOUSE_REQUIRED_LEVEL = 12;
    float MOUSE_HEALTH_BONUS = 0.12f;
    int MOUSE_UNLOCK_MONEY = 4000;
    int GECKO_REQUIRED_LEVEL = 16;
    float GECKO_HEALTH_BONUS = 0.08f;
    float GECKO_ATTACK_BONUS = 0.12f;
    int GECKO_UNLOCK_MONEY = 12000;
    int TURTY_REQUIRED_LEVEL = 20;
    float TURTY_ENERGY_BONUS = 0.12f;
    float TURTY_ATTACK_BONUS = 0.15f;
    int TURTY_UNLOCK_MONEY = 25000;
    int GORI_REQUIRED_LEVEL = 28;
    float GORI_HEALTH_BONUS = 0.15f;
    float GORI_ATTACK_BONUS = 0.18f;
    int GORI_UNLOCK_MONEY = 50000;
    int GORIG_REQUIRED_LEVEL = 40;
    float GORIG_HEALTH_BONUS = 0.25f;
    float GORIG_ATTACK_BONUS = 0.3f;
    int GORIG_UNLOCK_MONEY = 200000;

    // Equipment. Key number n is slot n - 1 of the family's owned array in the profile.
    FloatTable SWORDS_BOBUS_DAMAGE = {{"SWORD1", 1},  {"SWORD2", 5},  {"SWORD3", 10}, {"SWORD4", 15},
                                      {"SWORD5", 20}, {"SWORD6", 30}, {"SWORD7", 35}, {"SWORD8", 50}};
    IntTable SWORDS_REQUIRED_LEVEL = {{"SWORD1", 0},  {"SWORD2", 5},  {"SWORD3", 9},  {"SWORD4", 16},
                                      {"SWORD5", 22}, {"SWORD6", 28}, {"SWORD7", 35}, {"SWORD8", 42}};
    IntTable SWORDS_PRICE = {{"SWORD1", 0},     {"SWORD2", 2500},  {"SWORD3", 5000},  {"SWORD4", 9000},
                             {"SWORD5", 15000}, {"SWORD6", 24000}, {"SWORD7", 32000}, {"SWORD8", 50000}};
    FloatTable HELMETS_BOBUS_HEALTH = {{"HELMET1", 5},  {"HELMET2", 10}, {"HELMET3", 15}, {"HELMET4", 20},
                                       {"HELMET5", 25}, {"HELMET6", 30}, {"HELMET7", 40}};
    IntTable HELMETS_REQUIRED_LEVEL = {{"HELMET1", 3},  {"HELMET2", 6},  {"HELMET3", 10}, {"HELMET4", 14},
                                       {"HELMET5", 18}, {"HELMET6", 23}, {"HELMET7", 30}};
    IntTable HELMETS_PRICE = {{"HELMET1", 2000},  {"HELMET2", 4000},  {"HELMET3", 6000}, {"HELMET4", 9000},
                              {"HELMET5", 14000}, {"HELMET6", 19000}, {"HELMET7", 30000}};
    FloatTable ARMORS_DEFENSE_BONUS = {
        {"ARMOR1", 0.03f}, {"ARMOR2", 0.05f}, {"ARMOR3", 0.1f}, {"ARMOR4", 0.15f}, {"ARMOR5", 0.25f}};
    FloatTable ARMORS_HEALTH_BONUS = {
        {"ARMOR1", 5}, {"ARMOR2", 9}, {"ARMOR3", 16}, {"ARMOR4", 25}, {"ARMOR5", 45}};
    IntTable ARMORS_REQUIRED_LEVEL = {
        {"ARMOR1", 6}, {"ARMOR2", 12}, {"ARMOR3", 20}, {"ARMOR4", 28}, {"ARMOR5", 40}};
    IntTable ARMORS_PRICE = {
        {"ARMOR1", 3000}, {"ARMOR2", 6000}, {"ARMOR3", 12000}, {"ARMOR4", 25000}, {"ARMOR5", 50000}};
    FloatTable BOOTS_SPEED_BONUS = {
        {"BOOT1", 0.02f}, {"BOOT2", 0.04f}, {"BOOT3", 0.07f}, {"BOOT4", 0.1f}, {"BOOT5", 0.15f}};
    IntTable BOOTS_REQUIRED_LEVEL = {{"BOOT1", 3}, {"BOOT2", 6}, {"BOOT3", 10}, {"BOOT4", 18}, {"BOOT5", 25}};
    IntTable BOOTS_PRICE = {
        {"BOOT1", 500}, {"BOOT2", 1000}, {"BOOT3", 2000}, {"BOOT4", 5000}, {"BOOT5", 10000}};
    FloatTable GLOVES_ENERGY_BONUS = {
        {"GLOVE1", 3}, {"GLOVE2", 6}, {"GLOVE3", 9}, {"GLOVE4", 15}, {"GLOVE5", 25}};
    IntTable GLOVES_REQUIRED_LEVEL = {
        {"GLOVE1", 3}, {"GLOVE2", 7}, {"GLOVE3", 12}, {"GLOVE4", 18}, {"GLOVE5", 25}};
    IntTable GLOVES_PRICE = {
        {"GLOVE1", 500}, {"GLOVE2", 1000}, {"GLOVE3", 2000}, {"GLOVE4", 5000}, {"GLOVE5", 10000}};
};
