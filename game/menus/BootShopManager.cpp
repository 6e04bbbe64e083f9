/*
 * Plugs boots into the shared item shop: kBoots names the catalog, the profile's owned flags and
 * worn field, and Wear, which passes the skin to SkinLoader's leg loader when one exists.
 */
#include "game/menus/BootShopManager.h"

#include "game/knight/SkinLoader.h"
#include "game/profile/KnightInfosController.h"

BootShopManager* BootShopManager::Instance = nullptr;

namespace {

void Wear(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadLegs(skin);
}

const ItemFamily kBoots{
    .catalog = &ItemCatalogs::kBoots,
    .owned = &KnightInfosController::isBootUnlockeds,
    .worn = &KnightInfosController::boot,
    .wear = Wear,
    .bareLook = "boot0",
};

}  // namespace

BootShopManager::BootShopManager() : ItemShopManager(kBoots) {}

BootShopManager::~BootShopManager() {
    if (Instance == this) Instance = nullptr;
}

void BootShopManager::Awake() { Instance = this; }
