// The campaign player's shopping list, in the order a sensible player goes through it:
//
//   1. put on anything owned that beats what is worn (free);
//   2. the next combo strike, then the next skill of the chain, as soon as the knight's level
//      allows them and the coins are there: each is a new weapon in the next fight;
//   3. for each piece of gear and the pet, the best one that is allowed, affordable and better
//      than what is worn (bought, then worn);
//   4. training: the ability at the lowest level (attack, health, defense first), then skill
//      upgrades, lowest first.
//
// Nothing is kept back for a dearer item later: coins left over are what no choice can buy.
#include "game/bot/CampaignPolicy.h"

#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/profile/Constants.h"

namespace {

struct Family {
    const char* place;
    const char* tab;
    const char* cardPrefix;  // card arguments are prefix + number
    const char* keyPrefix;   // keys are prefix + number
    int first;               // number of the first item sold
    int count;               // items sold
    BoolArray GameInfos::*owned;
    OptString GameInfos::*worn;
    const Constants::IntTable Constants::*price;
    const Constants::IntTable Constants::*requiredLevel;
};

const std::array<Family, 5> kGear = {{
    {"Shop", "Swords", "Sword", "SWORD", 2, 7, &GameInfos::isSwordUnlockeds, &GameInfos::sword,
     &Constants::SWORDS_PRICE, &Constants::SWORDS_REQUIRED_LEVEL},
    {"Shop", "Armors", "Armor", "ARMOR", 1, 5, &GameInfos::isArmorUnlockeds, &GameInfos::armor,
     &Constants::ARMORS_PRICE, &Constants::ARMORS_REQUIRED_LEVEL},
    {"Shop", "Helmets", "Helmet", "HELMET", 1, 7, &GameInfos::isHelmetUnlockeds, &GameInfos::helmet,
     &Constants::HELMETS_PRICE, &Constants::HELMETS_REQUIRED_LEVEL},
    {"Shop", "Gloves", "Glove", "GLOVE", 1, 5, &GameInfos::isGloveUnlockeds, &GameInfos::glove,
     &Constants::GLOVES_PRICE, &Constants::GLOVES_REQUIRED_LEVEL},
    {"Shop", "Boots", "Boot", "BOOT", 1, 5, &GameInfos::isBootUnlockeds, &GameInfos::boot,
     &Constants::BOOTS_PRICE, &Constants::BOOTS_REQUIRED_LEVEL},
}};

struct Pet {
    const char* card;
    const char* key;
    int Constants::*price;
    int Constants::*requiredLevel;
};
const std::array<Pet, 6> kPets = {{
    {"Hecky", "HECKY", &Constants::HECKY_UNLOCK_MONEY, &Constants::HECKY_REQUIRED_LEVEL},
    {"Mouse", "MOUSE", &Constants::MOUSE_UNLOCK_MONEY, &Constants::MOUSE_REQUIRED_LEVEL},
    {"Gecko", "GECKO", &Constants::GECKO_UNLOCK_MONEY, &Constants::GECKO_REQUIRED_LEVEL},
    {"Turty", "TURTY", &Constants::TURTY_UNLOCK_MONEY, &Constants::TURTY_REQUIRED_LEVEL},
    {"Gori", "GORI", &Constants::GORI_UNLOCK_MONEY, &Constants::GORI_REQUIRED_LEVEL},
    {"Gori G", "GORIG", &Constants::GORIG_UNLOCK_MONEY, &Constants::GORIG_REQUIRED_LEVEL},
}};

// The skill chain, in unlock order.
struct Skill {
    const char* card;
    const char* key;
    std::int32_t GameInfos::*level;
    int Constants::*price;
    int Constants::*requiredLevel;
};
const std::array<Skill, 6> kSkills = {{
    {"Skill1", "SKILL1", &GameInfos::skill1Level, &Constants::SKILLl1_BASIC_PRICE,
     &Constants::SKILL1_REQUIRED_LEVEL},
    {"SpeedBoost", "SPEED BOOST", &GameInfos::speedBoostLevel, &Constants::SPEED_BOOST_BASIC_PRICE,
     &Constants::SPEED_BOOST_REQUIRED_LEVEL},
    {"Skill2", "SKILL2", &GameInfos::skill2Level, &Constants::SKILL2_BASIC_PRICE,
     &Constants::SKILL2_REQUIRED_LEVEL},
    {"DefenseBoost", "DEFENSE BOOST", &GameInfos::defenseBoostLevel, &Constants::DEFENSE_BOOST_BASIC_PRICE,
     &Constants::DEFENSE_BOOST_REQUIRED_LEVEL},
    {"Skill3", "SKILL3", &GameInfos::skill3Level, &Constants::SKILL3_BASIC_PRICE,
     &Constants::SKILL3_REQUIRED_LEVEL},
    {"FinalSkill", "FINAL", &GameInfos::finalLevel, &Constants::FINAL_BASIC_PRICE,
     &Constants::FINAL_REQUIRED_LEVEL},
}};
// Upgrades go to the skills that hit first.
constexpr std::array<std::size_t, 6> kUpgradeOrder = {0, 2, 4, 5, 3, 1};

struct Ability {
    const char* card;
    const char* key;
    std::int32_t GameInfos::*level;
};
const std::array<Ability, 6> kAbilities = {{
    {"Attack", "ATTACK", &GameInfos::damageLevel},
    {"Health", "HEALTH", &GameInfos::healthLevel},
    {"Defense", "DEFENSE", &GameInfos::defenseLevel},
    {"Energy", "ENERGY", &GameInfos::energyLevel},
    {"Speed", "SPEED", &GameInfos::speedLevel},
    {"Exp", "EXP", &GameInfos::expLevel},
}};
constexpr int kMaxUpgrade = 10;

bool Slot(const BoolArray& a, int index) {
    return a && index >= 0 && static_cast<std::size_t>(index) < a->size() &&
           (*a)[static_cast<std::size_t>(index)];
}

// The number of the item worn in a family (0 for none, 1 for the starting sword).
int WornNumber(const OptString& worn, std::string_view prefix) {
    if (!worn || worn->size() <= prefix.size() || worn->compare(0, prefix.size(), prefix) != 0) return 0;
    return std::atoi(worn->c_str() + prefix.size());
}

struct Choices {
    std::vector<CampaignPurchase> free, weapons, gear, training;
};

void Gear(const GameInfos& p, const Constants& c, Choices& out) {
    for (const Family& f : kGear) {
        const int worn = WornNumber(p.*f.worn, f.keyPrefix);
        // From the best down to the one worn: an owned one is put on, else the first allowed
        // and affordable one is bought.
        for (int n = f.first + f.count - 1; n > worn; --n) {
            const std::string key = f.keyPrefix + std::to_string(n);
            const std::string card = f.cardPrefix + std::to_string(n);
            if (Slot(p.*f.owned, n - 1)) {
                out.free.push_back({f.place, f.tab, card, key, 0, true});
                break;
            }
            const int price = Constants::Lookup(c.*f.price, key);
            if (p.level < Constants::Lookup(c.*f.requiredLevel, key) || price > p.totalCoins) continue;
            out.gear.push_back({f.place, f.tab, card, key, price, false});
            break;
        }
    }
    int worn = -1;
    for (std::size_t i = 0; i < kPets.size(); ++i)
        if (p.pet && *p.pet == kPets[i].key && Slot(p.isPetUnlockeds, static_cast<int>(i)))
            worn = static_cast<int>(i);
    for (int i = static_cast<int>(kPets.size()) - 1; i > worn; --i) {
        const Pet& pet = kPets[static_cast<std::size_t>(i)];
        if (Slot(p.isPetUnlockeds, i)) {
            out.free.push_back({"Pet", "", pet.card, pet.key, 0, true});
            break;
        }
        if (p.level < c.*pet.requiredLevel || c.*pet.price > p.totalCoins) continue;
        out.gear.push_back({"Pet", "", pet.card, pet.key, c.*pet.price, false});
        break;
    }
}

void Weapons(const GameInfos& p, const Constants& c, Choices& out) {
    if (p.comboAttack < 6) {
        const int n = p.comboAttack + 1;
        const std::string key = "ATTACK" + std::to_string(n);
        const int price = Constants::Lookup(c.ATTACKS_PRICE, key);
        if (p.level >= Constants::Lookup(c.ATTACKS_REQUIRED_LEVEL, key) && price <= p.totalCoins)
            out.weapons.push_back({"Skill", "Skills", "Attack" + std::to_string(n), key, price, false});
    }
    for (std::size_t i = 0; i < kSkills.size(); ++i) {
        if (Slot(p.isSkillUnlockeds, static_cast<int>(i))) continue;
        const Skill& s = kSkills[i];
        if (p.level >= c.*s.requiredLevel && c.*s.price <= p.totalCoins)
            out.weapons.push_back({"Skill", "Skills", s.card, s.key, c.*s.price, false});
        break;  // the chain opens one skill at a time
    }
}

void Training(const GameInfos& p, const Constants& c, Choices& out) {
    const Ability* lowest = nullptr;
    for (const Ability& a : kAbilities)
        if (p.*a.level < kMaxUpgrade && (!lowest || p.*a.level < p.*lowest->level)) lowest = &a;
    if (lowest) {
        const int price = c.AbilityPrice(p.*lowest->level);
        if (price <= p.totalCoins)
            out.training.push_back({"Skill", "Abilities", lowest->card, lowest->key, price, false});
    }
    const Skill* next = nullptr;
    for (std::size_t i : kUpgradeOrder) {
        const Skill& s = kSkills[i];
        if (!Slot(p.isSkillUnlockeds, static_cast<int>(i)) || p.*s.level >= kMaxUpgrade) continue;
        if (!next || p.*s.level < p.*next->level) next = &s;
    }
    if (next && c.*next->price <= p.totalCoins)
        out.training.push_back({"Skill", "Skills", next->card, next->key, c.*next->price, false});
}

}  // namespace

std::string CampaignPurchase::Label() const { return equip ? "equip " + key : key; }

std::optional<CampaignPurchase> CampaignPolicy::Next(const GameInfos& profile, const Constants& table) {
    Choices c;
    Gear(profile, table, c);
    Weapons(profile, table, c);
    Training(profile, table, c);
    for (const auto* list : {&c.free, &c.weapons, &c.gear, &c.training})
        if (!list->empty()) return list->front();
    return std::nullopt;
}
