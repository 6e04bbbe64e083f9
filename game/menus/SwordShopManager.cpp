/*
 * Plugs swords into the shared ItemShopManager through one table, kSwords, which names the
 * catalog, the profile's owned and worn fields and the function that updates the knight.
 */
#include "game/menus/SwordShopManager.h"

#include "game/knight/KnightController.h"
#include "game/profile/KnightInfosController.h"

SwordShopManager* SwordShopManager::Instance = nullptr;

namespace {

// The knight holds the sword the profile names; swords have no skin.
void Wear(std::string_view) {
    if (KnightController::Instance) KnightController::Instance->UpdateSword();
}

const ItemFamily kSwords{
    .catalog = &ItemCatalogs::kSwords,
    .owned = &KnightInfosController::isSwordUnlockeds,
    .worn = &KnightInfosController::sword,
    .wear = Wear,
    .bareLook = {},
};

}  // namespace

SwordShopManager::SwordShopManager() : ItemShopManager(kSwords) {}

SwordShopManager::~SwordShopManager() {
    // Clears the pointer only if no later shop has taken it over.
    if (Instance == this) Instance = nullptr;
}

void SwordShopManager::Awake() { Instance = this; }
