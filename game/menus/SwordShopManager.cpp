#include "game/menus/SwordShopManager.h"

#include "game/knight/KnightController.h"
#include "game/profile/KnightInfosController.h"

SwordShopManager* SwordShopManager::Instance = nullptr;

namespace {

// The knight holds the sword the profile names; swords have no skin.
void Wear(std::string_view) {
    if (KnightController::Instance) KnightController::Instance->UpdateSword();
}

// Sword n sits in slot n - 1, so the first sword sold takes slot 1.
constexpr ItemFamily kSwords{
    .keys = SwordShopManager::kKeys,
    .firstSlot = 1,
    .owned = &KnightInfosController::isSwordUnlockeds,
    .worn = &KnightInfosController::sword,
    .emptyValue = "SWORD1",
    .prices = &Constants::SWORDS_PRICE,
    .levels = &Constants::SWORDS_REQUIRED_LEVEL,
    .costs = {},
    .wear = Wear,
    .bareLook = {},
};

}  // namespace

SwordShopManager::SwordShopManager() : ItemShopManager(kSwords) {}

SwordShopManager::~SwordShopManager() {
    if (Instance == this) Instance = nullptr;
}

void SwordShopManager::Awake() { Instance = this; }
