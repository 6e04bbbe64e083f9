/*
 * Plugs pets into the shared item shop: the family record gives the base the pet catalog and the
 * profile's unlocked and worn pets, and wearing one makes the live PetsController, if there is
 * one, update.
 */
#include "game/menus/PetShopManager.h"

#include "game/knight/PetsController.h"
#include "game/profile/KnightInfosController.h"

PetShopManager* PetShopManager::Instance = nullptr;

namespace {

// The pet the profile names follows the knight; pets have no skin.
void Wear(std::string_view) {
    if (PetsController::Instance) PetsController::Instance->UpdatePet();
}

const ItemFamily kPets{
    .catalog = &ItemCatalogs::kPets,
    .owned = &KnightInfosController::isPetUnlockeds,
    .worn = &KnightInfosController::pet,
    .wear = Wear,
    .bareLook = {},
};

}  // namespace

PetShopManager::PetShopManager() : ItemShopManager(kPets) {}

PetShopManager::~PetShopManager() {
    if (Instance == this) Instance = nullptr;
}

void PetShopManager::Awake() { Instance = this; }
