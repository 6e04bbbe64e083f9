#include "game/menus/PetShopManager.h"

#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "game/knight/PetsController.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

PetShopManager* PetShopManager::Instance = nullptr;

namespace {

// Card order is the order of the pets' fields in the table.
std::size_t PetIndex(std::string_view key) {
    std::size_t i = 0;
    while (i < std::size(PetShopManager::kKeys) && PetShopManager::kKeys[i] != key) ++i;
    return i;
}

constexpr eng::Text* PetShopManager::*kNames[] = {&PetShopManager::txtPet1Name, &PetShopManager::txtPet2Name,
                                                  &PetShopManager::txtPet3Name, &PetShopManager::txtPet4Name,
                                                  &PetShopManager::txtPet5Name, &PetShopManager::txtPet6Name};
constexpr eng::Text* PetShopManager::*kBuys[] = {&PetShopManager::txtPet1Buy, &PetShopManager::txtPet2Buy,
                                                 &PetShopManager::txtPet3Buy, &PetShopManager::txtPet4Buy,
                                                 &PetShopManager::txtPet5Buy, &PetShopManager::txtPet6Buy};
constexpr eng::Text* PetShopManager::*kDetails[] = {
    &PetShopManager::txtPet1Detail, &PetShopManager::txtPet2Detail, &PetShopManager::txtPet3Detail,
    &PetShopManager::txtPet4Detail, &PetShopManager::txtPet5Detail, &PetShopManager::txtPet6Detail};

}  // namespace

PetShopManager::PetShopManager() : ItemShopManager(kKeys, 0, "N.A") {}

PetShopManager::~PetShopManager() {
    if (Instance == this) Instance = nullptr;
}

void PetShopManager::Awake() { Instance = this; }

int PetShopManager::Price(const Constants& table, std::string_view key) const {
    const std::size_t i = PetIndex(key);
    const int prices[] = {table.HECKY_UNLOCK_MONEY, table.MOUSE_UNLOCK_MONEY, table.GECKO_UNLOCK_MONEY,
                          table.TURTY_UNLOCK_MONEY, table.GORI_UNLOCK_MONEY,  table.GORIG_UNLOCK_MONEY};
    return i < std::size(prices) ? prices[i] : 0;
}

int PetShopManager::RequiredLevel(const Constants& table, std::string_view key) const {
    const std::size_t i = PetIndex(key);
    const int levels[] = {table.HECKY_REQUIRED_LEVEL, table.MOUSE_REQUIRED_LEVEL, table.GECKO_REQUIRED_LEVEL,
                          table.TURTY_REQUIRED_LEVEL, table.GORI_REQUIRED_LEVEL,  table.GORIG_REQUIRED_LEVEL};
    return i < std::size(levels) ? levels[i] : 0;
}

BoolArray& PetShopManager::Owned(KnightInfosController& profile) const { return profile.isPetUnlockeds; }

std::string& PetShopManager::Equipped(KnightInfosController& profile) const { return profile.pet; }

eng::Text*& PetShopManager::NameText(std::size_t i) {
    ENG_ASSERT(i < std::size(kNames), "PetShopManager: no such card");
    return this->*kNames[i];
}

eng::Text*& PetShopManager::BuyText(std::size_t i) {
    ENG_ASSERT(i < std::size(kBuys), "PetShopManager: no such card");
    return this->*kBuys[i];
}

eng::Text*& PetShopManager::DetailText(std::size_t i) {
    ENG_ASSERT(i < std::size(kDetails), "PetShopManager: no such card");
    return this->*kDetails[i];
}

void PetShopManager::ShowChoice() {
    if (PetsController::Instance) PetsController::Instance->UpdatePet();
}
