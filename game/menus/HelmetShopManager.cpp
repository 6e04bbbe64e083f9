/*
 * Sets up the shared item shop for helmets: its catalog, the profile fields for helmets owned and
 * worn, and LoadHead to show a choice on the knight.
 */
#include "game/menus/HelmetShopManager.h"

#include "game/knight/SkinLoader.h"
#include "game/profile/KnightInfosController.h"

HelmetShopManager* HelmetShopManager::Instance = nullptr;

namespace {

void Wear(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadHead(skin);
}

const ItemFamily kHelmets{
    .catalog = &ItemCatalogs::kHelmets,
    .owned = &KnightInfosController::isHelmetUnlockeds,
    .worn = &KnightInfosController::helmet,
    .wear = Wear,
    .bareLook = "helmet0",
};

}  // namespace

HelmetShopManager::HelmetShopManager() : ItemShopManager(kHelmets) {}

HelmetShopManager::~HelmetShopManager() {
    // A newer shop may already have taken Instance.
    if (Instance == this) Instance = nullptr;
}

void HelmetShopManager::Awake() { Instance = this; }
