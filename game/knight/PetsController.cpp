/*
 * Shows the child that belongs to the profile's pet key. Start does so once, and UpdatePet again
 * after hiding every child; both turn the key into an index that ShowPet checks against the child
 * count.
 */
#include "game/knight/PetsController.h"

#include <array>

#include "engine/core/GameObject.h"
#include "game/profile/KnightInfosController.h"

PetsController* PetsController::Instance = nullptr;

namespace {
// The order must match the children's: GECKO is at index 2 and so shows the third child.
constexpr std::array<std::string_view, 6> kPetKeys{"HECKY", "MOUSE", "GECKO", "TURTY", "GORI", "GORIG"};
}

PetsController::~PetsController() {
    if (Instance == this) Instance = nullptr;
}

void PetsController::Awake() { Instance = this; }

void PetsController::Start() {
    if (!KnightInfosController::Instance) return;
    pet = KnightInfosController::Instance->pet;
    ShowPet(GetPetIndex(pet));
}

void PetsController::UpdatePet() {
    // Hiding comes before the profile check, so without a profile no pet stays shown.
    for (eng::GameObject* child : gameObject().children()) child->SetActive(false);
    if (!KnightInfosController::Instance) return;
    pet = KnightInfosController::Instance->pet;
    ShowPet(GetPetIndex(pet));
}

int PetsController::GetPetIndex(std::string_view key) {
    for (std::size_t i = 0; i < kPetKeys.size(); ++i)
        if (kPetKeys[i] == key) return static_cast<int>(i);
    return -1;
}

void PetsController::ShowPet(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= gameObject().childCount()) return;
    gameObject().GetChild(static_cast<std::size_t>(index)).SetActive(true);
}
