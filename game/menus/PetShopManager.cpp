/*
 * Describes the pet shop as data for the shared item shop base: kPets names the keys, the profile
 * fields, the costs and the function that applies a choice. The constructor passes it up, while
 * Awake and the destructor maintain the static instance pointer.
 */
#include "game/menus/PetShopManager.h"

#include <iterator>

#include "game/knight/PetsController.h"
#include "game/profile/KnightInfosController.h"

PetShopManager* PetShopManager::Instance = nullptr;

namespace {

// The pet the profile names follows the knight; pets have no skin.
void Wear(std::string_view) {
    if (PetsController::Instance) PetsController::Instance->UpdatePet();
}

// Each pet has its own price and level fields, in card order.
constexpr ItemCost kCosts[] = {
    {&Constants::HECKY_UNLOCK_MONEY, &Constants::HECKY_REQUIRED_LEVEL},
    {&Constants::MOUSE_UNLOCK_MONEY, &Constants::MOUSE_REQUIRED_LEVEL},
    {&Constants::GECKO_UNLOCK_MONEY, &Constants::GECKO_REQUIRED_LEVEL},
    {&Constants::TURTY_UNLOCK_MONEY, &Constants::TURTY_REQUIRED_LEVEL},
    {&Constants::GORI_UNLOCK_MONEY, &Constants::GORI_REQUIRED_LEVEL},
    {&Constants::GORIG_UNLOCK_MONEY, &Constants::GORIG_REQUIRED_LEVEL},
};
// Costs and keys pair up by position, so a pet added to one list alone stops the build here.
static_assert(std::size(kCosts) == std::size(PetShopManager::kKeys));

constexpr ItemFamily kPets{
    .keys = PetShopManager::kKeys,
    .firstSlot = 0,
    .owned = &KnightInfosController::isPetUnlockeds,
    .worn = &KnightInfosController::pet,
    .emptyValue = "N.A",
    .prices = nullptr,
    .levels = nullptr,
    .costs = kCosts,
    .wear = Wear,
    .bareLook = {},
};

}  // namespace

PetShopManager::PetShopManager() : ItemShopManager(kPets) {}

PetShopManager::~PetShopManager() {
    // Another shop may have taken the pointer in its own Awake, so it is cleared only while it
    // still points here.
    if (Instance == this) Instance = nullptr;
}

void PetShopManager::Awake() { Instance = this; }
