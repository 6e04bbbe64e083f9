#include "game/menus/ArmorShopManager.h"

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/knight/SkinLoader.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

ArmorShopManager* ArmorShopManager::Instance = nullptr;

namespace {

constexpr eng::Text* ArmorShopManager::*kNames[] = {
    &ArmorShopManager::txtArmor1Name, &ArmorShopManager::txtArmor2Name, &ArmorShopManager::txtArmor3Name,
    &ArmorShopManager::txtArmor4Name, &ArmorShopManager::txtArmor5Name};
constexpr eng::Text* ArmorShopManager::*kBuys[] = {
    &ArmorShopManager::txtArmor1Buy, &ArmorShopManager::txtArmor2Buy, &ArmorShopManager::txtArmor3Buy,
    &ArmorShopManager::txtArmor4Buy, &ArmorShopManager::txtArmor5Buy};
constexpr eng::Text* ArmorShopManager::*kDetails[] = {
    &ArmorShopManager::txtArmor1Detail, &ArmorShopManager::txtArmor2Detail,
    &ArmorShopManager::txtArmor3Detail, &ArmorShopManager::txtArmor4Detail,
    &ArmorShopManager::txtArmor5Detail};

}  // namespace

ArmorShopManager::ArmorShopManager() : ItemShopManager(kKeys, 0, "N.A") {}

ArmorShopManager::~ArmorShopManager() {
    if (Instance == this) Instance = nullptr;
}

void ArmorShopManager::Awake() { Instance = this; }

int ArmorShopManager::Price(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.ARMORS_PRICE, key);
}

int ArmorShopManager::RequiredLevel(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.ARMORS_REQUIRED_LEVEL, key);
}

BoolArray& ArmorShopManager::Owned(KnightInfosController& profile) const { return profile.isArmorUnlockeds; }

std::string& ArmorShopManager::Equipped(KnightInfosController& profile) const { return profile.armor; }

eng::Text*& ArmorShopManager::NameText(std::size_t i) {
    ENG_ASSERT(i < std::size(kNames), "ArmorShopManager: no such card");
    return this->*kNames[i];
}

eng::Text*& ArmorShopManager::BuyText(std::size_t i) {
    ENG_ASSERT(i < std::size(kBuys), "ArmorShopManager: no such card");
    return this->*kBuys[i];
}

eng::Text*& ArmorShopManager::DetailText(std::size_t i) {
    ENG_ASSERT(i < std::size(kDetails), "ArmorShopManager: no such card");
    return this->*kDetails[i];
}

void ArmorShopManager::LoadLook(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadBody(skin);
}
