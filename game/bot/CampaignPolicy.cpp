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

#include "game/menus/AbilityShopManager.h"
#include "game/menus/AttackShopManager.h"
#include "game/profile/Constants.h"
#include "game/profile/ItemCatalog.h"
#include "game/profile/SkillCatalog.h"

namespace {

// The gear in the order it is considered; the pets come after, from their own catalog.
const std::array<const ItemCatalog*, 5> kGear = {&ItemCatalogs::kSwords, &ItemCatalogs::kArmors,
                                                 &ItemCatalogs::kHelmets, &ItemCatalogs::kGloves,
                                                 &ItemCatalogs::kBoots};

// The skill chain, in unlock order, as the skill shop sells it.
using Skill = SkillEntry;
const auto& kSkills = kSkillCatalog;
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

bool Slot(const BoolArray& a, int index) {
    return a && index >= 0 && static_cast<std::size_t>(index) < a->size() &&
           (*a)[static_cast<std::size_t>(index)];
}

// The index of the item worn in a family, or -1 when none of those sold is worn.
int WornIndex(const ItemCatalog& f, const GameInfos& p) {
    const OptString& worn = p.*f.worn;
    if (!worn) return -1;
    const std::optional<std::size_t> i = f.IndexOf(*worn);
    return i ? static_cast<int>(*i) : -1;
}

struct Choices {
    std::vector<CampaignPurchase> free, weapons, gear, training;
};

void Gear(const GameInfos& p, const Constants& c, Choices& out) {
    for (const ItemCatalog* f : kGear) {
        // From the best down to the one worn: an owned one is put on, else the first allowed
        // and affordable one is bought.
        for (int i = static_cast<int>(f->items.size()) - 1; i > WornIndex(*f, p); --i) {
            const CatalogItem& item = f->items[static_cast<std::size_t>(i)];
            const std::string key(item.key), card(item.card);
            if (Slot(p.*f->owned, static_cast<int>(f->firstSlot) + i)) {
                out.free.push_back({std::string(f->place), std::string(f->tab), card, key, 0, true});
                break;
            }
            const int price = f->Price(c, static_cast<std::size_t>(i));
            if (p.level < f->RequiredLevel(c, static_cast<std::size_t>(i)) || price > p.totalCoins) continue;
            out.gear.push_back({std::string(f->place), std::string(f->tab), card, key, price, false});
            break;
        }
    }
    // A pet is worn only when it is owned too.
    const ItemCatalog& pets = ItemCatalogs::kPets;
    int worn = WornIndex(pets, p);
    if (worn >= 0 && !Slot(p.*pets.owned, worn)) worn = -1;
    for (int i = static_cast<int>(pets.items.size()) - 1; i > worn; --i) {
        const CatalogItem& pet = pets.items[static_cast<std::size_t>(i)];
        const std::string key(pet.key), card(pet.card);
        if (Slot(p.*pets.owned, i)) {
            out.free.push_back({std::string(pets.place), "", card, key, 0, true});
            break;
        }
        const int price = pets.Price(c, static_cast<std::size_t>(i));
        if (p.level < pets.RequiredLevel(c, static_cast<std::size_t>(i)) || price > p.totalCoins) continue;
        out.gear.push_back({std::string(pets.place), "", card, key, price, false});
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
            out.weapons.push_back(
                {"Skill", "Skills", std::string(s.card), std::string(s.key), c.*s.price, false});
        break;  // the chain opens one skill at a time
    }
}

void Training(const GameInfos& p, const Constants& c, Choices& out) {
    const Ability* lowest = nullptr;
    for (const Ability& a : kAbilities)
        if (p.*a.level < AbilityShopManager::kMaxAbilityLevel && (!lowest || p.*a.level < p.*lowest->level))
            lowest = &a;
    if (lowest) {
        const int price = c.AbilityPrice(p.*lowest->level);
        if (price <= p.totalCoins)
            out.training.push_back({"Skill", "Abilities", lowest->card, lowest->key, price, false});
    }
    const Skill* next = nullptr;
    for (std::size_t i : kUpgradeOrder) {
        const Skill& s = kSkills[i];
        if (!Slot(p.isSkillUnlockeds, static_cast<int>(i)) || p.*s.level >= AttackShopManager::kMaxSkillLevel)
            continue;
        if (!next || p.*s.level < p.*next->level) next = &s;
    }
    if (next && c.*next->price <= p.totalCoins)
        out.training.push_back(
            {"Skill", "Skills", std::string(next->card), std::string(next->key), c.*next->price, false});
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
