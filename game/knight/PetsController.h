#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"

// The parent of the six pets, one child each in shop order (HECKY, MOUSE, GECKO, TURTY, GORI,
// GORIG). The pet the profile takes along is shown; the others stay hidden.
class PetsController : public eng::Component {
public:
    static PetsController* Instance;

    ~PetsController() override;
    void Awake() override;
    // Shows the profile's pet (the profile has started by then: its execution order is lower).
    void Start() override;

    // The pet shop changed the profile: hide every pet and show the one now taken along.
    void UpdatePet();
    // Child index of a pet key, or -1 for "N.A" and any key that names no pet.
    static int GetPetIndex(std::string_view pet);

    // The profile's pet key, as last shown.
    std::string pet;

private:
    void ShowPet(int index);
};
