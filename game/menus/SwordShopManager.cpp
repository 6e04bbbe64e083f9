#include "game/menus/SwordShopManager.h"

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/knight/KnightController.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

SwordShopManager* SwordShopManager::Instance = nullptr;

namespace {

constexpr eng::Text* SwordShopManager::*kNames[] = {
    &SwordShopManager::txtSword2Name, &SwordShopManager::txtSword3Name, &SwordShopManager::txtSword4Name,
    &SwordShopManager::txtSword5Name, &SwordShopManager::txtSword6Name, &SwordShopManager::txtSword7Name,
    &SwordShopManager::txtSword8Name};
constexpr eng::Text* SwordShopManager::*kBuys[] = {
    &SwordShopManager::txtSword2Buy, &SwordShopManager::txtSword3Buy, &SwordShopManager::txtSword4Buy,
    &SwordShopManager::txtSword5Buy, &SwordShopManager::txtSword6Buy, &SwordShopManager::txtSword7Buy,
    &SwordShopManager::txtSword8Buy};
constexpr eng::Text* SwordShopManager::*kDetails[] = {
    &SwordShopManager::txtSword2Detail, &SwordShopManager::txtSword3Detail,
    &SwordShopManager::txtSword4Detail, &SwordShopManager::txtSword5Detail,
    &SwordShopManager::txtSword6Detail, &SwordShopManager::txtSword7Detail,
    &SwordShopManager::txtSword8Detail};

}  // namespace

SwordShopManager::SwordShopManager() : ItemShopManager(kKeys, 1, "SWORD1") {}

SwordShopManager::~SwordShopManager() {
    if (Instance == this) Instance = nullptr;
}

void SwordShopManager::Awake() { Instance = this; }

int SwordShopManager::Price(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.SWORDS_PRICE, key);
}

int SwordShopManager::RequiredLevel(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.SWORDS_REQUIRED_LEVEL, key);
}

BoolArray& SwordShopManager::Owned(KnightInfosController& profile) const { return profile.isSwordUnlockeds; }

std::string& SwordShopManager::Equipped(KnightInfosController& profile) const { return profile.sword; }

eng::Text*& SwordShopManager::NameText(std::size_t i) {
    ENG_ASSERT(i < std::size(kNames), "SwordShopManager: no such card");
    return this->*kNames[i];
}

eng::Text*& SwordShopManager::BuyText(std::size_t i) {
    ENG_ASSERT(i < std::size(kBuys), "SwordShopManager: no such card");
    return this->*kBuys[i];
}

eng::Text*& SwordShopManager::DetailText(std::size_t i) {
    ENG_ASSERT(i < std::size(kDetails), "SwordShopManager: no such card");
    return this->*kDetails[i];
}

void SwordShopManager::ShowChoice() {
    if (KnightController::Instance) KnightController::Instance->UpdateSword();
}
