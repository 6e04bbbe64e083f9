/*
 * Sells ability levels from one table: each row ties a string key to a level field of the profile
 * and to the widgets that show it, so drawing and buying run the same code for all six abilities.
 * OpenShop draws the cards, ShowDetail fills the text for one key, and a purchase raises the
 * level, pays and redraws both. The levels live in the profile, not in the shop; without a profile
 * nothing is drawn or sold.
 */
#include "game/menus/AbilityShopManager.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/knight/KnightController.h"
#include "game/menus/ShopTexts.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

AbilityShopManager* AbilityShopManager::Instance = nullptr;

using Shop = AbilityShopManager;
using KIC = KnightInfosController;

// Holds pointers to members, not to objects, so one constant table serves whichever shop and
// profile are live when a method applies them with this->* or profile->*.
struct AbilityShopManager::Ability {
    std::string_view key;
    int KIC::*level;
    eng::Text* Shop::*levelText;
    eng::Image* Shop::*bar;
    eng::Text* Shop::*detail;
    eng::Text* Shop::*buy;
    std::string_view prefix;
};

namespace {

const Shop::Ability kAbilities[] = {
    {"HEALTH", &KIC::healthLevel, &Shop::txtHealthLevel, &Shop::imgHealthBar, &Shop::txtHealthDetail,
     &Shop::txtHealthBuy, "Health level : "},
    {"ENERGY", &KIC::energyLevel, &Shop::txtEnergyLevel, &Shop::imgEnergyBar, &Shop::txtEnergyDetail,
     &Shop::txtEnergyBuy, "Energy level : "},
    {"EXP", &KIC::expLevel, &Shop::txtExpLevel, &Shop::imgExpBar, &Shop::txtExpDetail, &Shop::txtExpBuy,
     "Exp level : "},
    {"ATTACK", &KIC::damageLevel, &Shop::txtAttackLevel, &Shop::imgAttackBar, &Shop::txtAttackDetail,
     &Shop::txtAttackBuy, "Attack level : "},
    {"DEFENSE", &KIC::defenseLevel, &Shop::txtDefenseLevel, &Shop::imgDefenseBar, &Shop::txtDefenseDetail,
     &Shop::txtDefenseBuy, "Defense level : "},
    {"SPEED", &KIC::speedLevel, &Shop::txtSpeedLevel, &Shop::imgSpeedBar, &Shop::txtSpeedDetail,
     &Shop::txtSpeedBuy, "Speed level : "},
};

const Shop::Ability* Find(std::string_view key) {
    for (const Shop::Ability& a : kAbilities)
        if (a.key == key) return &a;
    return nullptr;
}

std::string OutOfTen(int level) { return std::to_string(level) + "/10"; }

}  // namespace

AbilityShopManager::~AbilityShopManager() {
    // A shop that has already been replaced by a newer one must not clear the newer one's pointer.
    if (Instance == this) Instance = nullptr;
}

void AbilityShopManager::Awake() { Instance = this; }

void AbilityShopManager::OpenShop() { ShowAbilities(); }

// Level 3 reads "3/10" and fills the bar to 0.3. A bar not set in the scene is skipped.
void AbilityShopManager::ShowCard(const Ability& ability, int level) {
    ShopTexts::Set(this->*ability.levelText, OutOfTen(level));
    if (eng::Image* bar = this->*ability.bar) bar->SetFillAmount(static_cast<float>(level) / 10.0f);
}

void AbilityShopManager::ShowAbilityDetail(const Ability& ability, int level) {
    ShopTexts::Set(this->*ability.detail, std::string(ability.prefix) + OutOfTen(level));
    const bool full = level >= kMaxAbilityLevel;
    // AbilityPrice takes the current level, not the one being bought. The purchase passes the same
    // argument, so the price shown is the price charged.
    const int next = Constants::Table().AbilityPrice(level);
    if (full)
        ShopTexts::Set(this->*ability.buy, "MAX", ShopTexts::kEquippedGreen);
    else
        ShopTexts::SetPrice(this->*ability.buy, next, ShopTexts::kWhite);
}

void AbilityShopManager::ShowAbilities() {
    const KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    for (const Ability& a : kAbilities) ShowCard(a, profile->*a.level);
}

void AbilityShopManager::ShowDetail(std::string_view abilityName) {
    const KnightInfosController* profile = KnightInfosController::Instance;
    const Ability* a = Find(abilityName);
    if (!profile || !a) return;
    ShowAbilityDetail(*a, profile->*a->level);
}

void AbilityShopManager::OnButtonBuyPressed(std::string_view abilityName) {
    KnightInfosController* profile = KnightInfosController::Instance;
    const Ability* a = Find(abilityName);
    if (!profile || !a) return;
    const int coins = profile->totalCoins;
    const int level = profile->*a->level;
    // A full ability ends here without a message.
    if (level >= kMaxAbilityLevel) return;
    const int price = Constants::Table().AbilityPrice(level);
    if (!CanPay(coins, price)) return;
    // The level goes up before Pay because Pay saves the profile; the other way round, the save
    // would hold the coins spent without the level bought.
    profile->*a->level = level + 1;
    Pay(*profile, coins, price);
    // The kingdom's knight walks at the new speed at once; the other abilities show in battle.
    if (a->level == &KIC::speedLevel && KnightController::Instance) KnightController::Instance->UpdateSpeed();
    // level is a copy taken before the purchase, hence the + 1 here and for the card.
    ShowAbilityDetail(*a, level + 1);
    ShowCard(*a, level + 1);
}
