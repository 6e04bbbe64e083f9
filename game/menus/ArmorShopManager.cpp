/*
 * Plugs armors into the shared item shop: kArmors names the catalog, the profile's owned flags and
 * worn field, and Wear, which hands the skin to SkinLoader's body loader if there is one.
 */
#include "game/menus/ArmorShopManager.h"

#include "game/knight/SkinLoader.h"
#include "game/profile/KnightInfosController.h"

ArmorShopManager* ArmorShopManager::Instance = nullptr;

namespace {

void Wear(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadBody(skin);
}

const ItemFamily kArmors{
    .catalog = &ItemCatalogs::kArmors,
    .owned = &KnightInfosController::isArmorUnlockeds,
    .worn = &KnightInfosController::armor,
    .wear = Wear,
    .bareLook = "armor0",
};

}  // namespace

ArmorShopManager::ArmorShopManager() : ItemShopManager(kArmors) {}

ArmorShopManager::~ArmorShopManager() {
    if (Instance == this) Instance = nullptr;
}

void ArmorShopManager::Awake() { Instance = this; }
