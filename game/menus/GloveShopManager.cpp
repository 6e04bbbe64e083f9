/*
 * Supplies the glove row to the generic item shop, which does the listing, buying and equipping,
 * and points Instance at the shop that woke last.
 */
#include "game/menus/GloveShopManager.h"

#include "game/knight/SkinLoader.h"
#include "game/profile/KnightInfosController.h"

GloveShopManager* GloveShopManager::Instance = nullptr;

namespace {

void Wear(std::string_view skin) {
    if (SkinLoader::Instance) SkinLoader::Instance->LoadArms(skin);
}

// `costs` can stay empty because both tables are given; the base constructor asserts that one of
// the two forms is complete.
constexpr ItemFamily kGloves{
    .keys = GloveShopManager::kKeys,
    .firstSlot = 0,
    .owned = &KnightInfosController::isGloveUnlockeds,
    .worn = &KnightInfosController::glove,
    .emptyValue = "N.A",
    .prices = &Constants::GLOVES_PRICE,
    .levels = &Constants::GLOVES_REQUIRED_LEVEL,
    .costs = {},
    .wear = Wear,
    .bareLook = "glove0",
};

}  // namespace

GloveShopManager::GloveShopManager() : ItemShopManager(kGloves) {}

GloveShopManager::~GloveShopManager() {
    if (Instance == this) Instance = nullptr;
}

void GloveShopManager::Awake() { Instance = this; }
