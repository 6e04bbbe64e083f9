/*
 * Sets up the shared item shop for gloves: its catalog, the profile fields for gloves owned and
 * worn, and LoadArms to show a choice on the knight.
 */
#include "game/menus/GloveShopManager.h"

#include "game/knight/SkinLoader.h"
#include "game/profile/KnightInfosController.h"

GloveShopManager* GloveShopManager::Instance = nullptr;

namespace {

void Wear(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadArms(skin);
}

const ItemFamily kGloves{
    .catalog = &ItemCatalogs::kGloves,
    .owned = &KnightInfosController::isGloveUnlockeds,
    .worn = &KnightInfosController::glove,
    .wear = Wear,
    .bareLook = "glove0",
};

}  // namespace

GloveShopManager::GloveShopManager() : ItemShopManager(kGloves) {}

GloveShopManager::~GloveShopManager() {
    // A newer shop may already have taken Instance.
    if (Instance == this) Instance = nullptr;
}

void GloveShopManager::Awake() { Instance = this; }
