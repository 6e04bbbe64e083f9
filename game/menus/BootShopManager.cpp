#include "game/menus/BootShopManager.h"

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/knight/SkinLoader.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

BootShopManager* BootShopManager::Instance = nullptr;

namespace {

constexpr eng::Text* BootShopManager::*kNames[] = {
    &BootShopManager::txtBoot1Name, &BootShopManager::txtBoot2Name, &BootShopManager::txtBoot3Name,
    &BootShopManager::txtBoot4Name, &BootShopManager::txtBoot5Name};
constexpr eng::Text* BootShopManager::*kBuys[] = {
    &BootShopManager::txtBoot1Buy, &BootShopManager::txtBoot2Buy, &BootShopManager::txtBoot3Buy,
    &BootShopManager::txtBoot4Buy, &BootShopManager::txtBoot5Buy};
constexpr eng::Text* BootShopManager::*kDetails[] = {
    &BootShopManager::txtBoot1Detail, &BootShopManager::txtBoot2Detail, &BootShopManager::txtBoot3Detail,
    &BootShopManager::txtBoot4Detail, &BootShopManager::txtBoot5Detail};

}  // namespace

BootShopManager::BootShopManager() : ItemShopManager(kKeys, 0, "N.A") {}

BootShopManager::~BootShopManager() {
    if (Instance == this) Instance = nullptr;
}

void BootShopManager::Awake() { Instance = this; }

int BootShopManager::Price(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.BOOTS_PRICE, key);
}

int BootShopManager::RequiredLevel(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.BOOTS_REQUIRED_LEVEL, key);
}

BoolArray& BootShopManager::Owned(KnightInfosController& profile) const { return profile.isBootUnlockeds; }

std::string& BootShopManager::Equipped(KnightInfosController& profile) const { return profile.boot; }

eng::Text*& BootShopManager::NameText(std::size_t i) {
    ENG_ASSERT(i < std::size(kNames), "BootShopManager: no such card");
    return this->*kNames[i];
}

eng::Text*& BootShopManager::BuyText(std::size_t i) {
    ENG_ASSERT(i < std::size(kBuys), "BootShopManager: no such card");
    return this->*kBuys[i];
}

eng::Text*& BootShopManager::DetailText(std::size_t i) {
    ENG_ASSERT(i < std::size(kDetails), "BootShopManager: no such card");
    return this->*kDetails[i];
}

void BootShopManager::LoadLook(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadLegs(skin);
}
