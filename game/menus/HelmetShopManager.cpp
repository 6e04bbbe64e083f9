#include "game/menus/HelmetShopManager.h"

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/knight/SkinLoader.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

HelmetShopManager* HelmetShopManager::Instance = nullptr;

namespace {

constexpr eng::Text* HelmetShopManager::*kNames[] = {
    &HelmetShopManager::txtHelmet1Name, &HelmetShopManager::txtHelmet2Name,
    &HelmetShopManager::txtHelmet3Name, &HelmetShopManager::txtHelmet4Name,
    &HelmetShopManager::txtHelmet5Name, &HelmetShopManager::txtHelmet6Name,
    &HelmetShopManager::txtHelmet7Name};
constexpr eng::Text* HelmetShopManager::*kBuys[] = {
    &HelmetShopManager::txtHelmet1Buy, &HelmetShopManager::txtHelmet2Buy, &HelmetShopManager::txtHelmet3Buy,
    &HelmetShopManager::txtHelmet4Buy, &HelmetShopManager::txtHelmet5Buy, &HelmetShopManager::txtHelmet6Buy,
    &HelmetShopManager::txtHelmet7Buy};
constexpr eng::Text* HelmetShopManager::*kDetails[] = {
    &HelmetShopManager::txtHelmet1Detail, &HelmetShopManager::txtHelmet2Detail,
    &HelmetShopManager::txtHelmet3Detail, &HelmetShopManager::txtHelmet4Detail,
    &HelmetShopManager::txtHelmet5Detail, &HelmetShopManager::txtHelmet6Detail,
    &HelmetShopManager::txtHelmet7Detail};

}  // namespace

HelmetShopManager::HelmetShopManager() : ItemShopManager(kKeys, 0, "N.A") {}

HelmetShopManager::~HelmetShopManager() {
    if (Instance == this) Instance = nullptr;
}

void HelmetShopManager::Awake() { Instance = this; }

int HelmetShopManager::Price(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.HELMETS_PRICE, key);
}

int HelmetShopManager::RequiredLevel(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.HELMETS_REQUIRED_LEVEL, key);
}

BoolArray& HelmetShopManager::Owned(KnightInfosController& profile) const {
    return profile.isHelmetUnlockeds;
}

std::string& HelmetShopManager::Equipped(KnightInfosController& profile) const { return profile.helmet; }

eng::Text*& HelmetShopManager::NameText(std::size_t i) {
    ENG_ASSERT(i < std::size(kNames), "HelmetShopManager: no such card");
    return this->*kNames[i];
}

eng::Text*& HelmetShopManager::BuyText(std::size_t i) {
    ENG_ASSERT(i < std::size(kBuys), "HelmetShopManager: no such card");
    return this->*kBuys[i];
}

eng::Text*& HelmetShopManager::DetailText(std::size_t i) {
    ENG_ASSERT(i < std::size(kDetails), "HelmetShopManager: no such card");
    return this->*kDetails[i];
}

void HelmetShopManager::LoadLook(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadHead(skin);
}
