#include "game/menus/GloveShopManager.h"

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/knight/SkinLoader.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

GloveShopManager* GloveShopManager::Instance = nullptr;

namespace {

constexpr eng::Text* GloveShopManager::*kNames[] = {
    &GloveShopManager::txtGlove1Name, &GloveShopManager::txtGlove2Name, &GloveShopManager::txtGlove3Name,
    &GloveShopManager::txtGlove4Name, &GloveShopManager::txtGlove5Name};
constexpr eng::Text* GloveShopManager::*kBuys[] = {
    &GloveShopManager::txtGlove1Buy, &GloveShopManager::txtGlove2Buy, &GloveShopManager::txtGlove3Buy,
    &GloveShopManager::txtGlove4Buy, &GloveShopManager::txtGlove5Buy};
constexpr eng::Text* GloveShopManager::*kDetails[] = {
    &GloveShopManager::txtGlove1Detail, &GloveShopManager::txtGlove2Detail,
    &GloveShopManager::txtGlove3Detail, &GloveShopManager::txtGlove4Detail,
    &GloveShopManager::txtGlove5Detail};

}  // namespace

GloveShopManager::GloveShopManager() : ItemShopManager(kKeys, 0, "N.A") {}

GloveShopManager::~GloveShopManager() {
    if (Instance == this) Instance = nullptr;
}

void GloveShopManager::Awake() { Instance = this; }

int GloveShopManager::Price(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.GLOVES_PRICE, key);
}

int GloveShopManager::RequiredLevel(const Constants& table, std::string_view key) const {
    return Constants::Lookup(table.GLOVES_REQUIRED_LEVEL, key);
}

BoolArray& GloveShopManager::Owned(KnightInfosController& profile) const { return profile.isGloveUnlockeds; }

std::string& GloveShopManager::Equipped(KnightInfosController& profile) const { return profile.glove; }

eng::Text*& GloveShopManager::NameText(std::size_t i) {
    ENG_ASSERT(i < std::size(kNames), "GloveShopManager: no such card");
    return this->*kNames[i];
}

eng::Text*& GloveShopManager::BuyText(std::size_t i) {
    ENG_ASSERT(i < std::size(kBuys), "GloveShopManager: no such card");
    return this->*kBuys[i];
}

eng::Text*& GloveShopManager::DetailText(std::size_t i) {
    ENG_ASSERT(i < std::size(kDetails), "GloveShopManager: no such card");
    return this->*kDetails[i];
}

void GloveShopManager::LoadLook(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadArms(skin);
}
