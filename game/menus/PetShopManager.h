#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The pet screen: six pets, bought once; the one taken along follows the knight.
class PetShopManager : public ItemShopManager {
public:
    // The scene's pet shop; set in Awake.
    static PetShopManager* Instance;
    PetShopManager();
    ~PetShopManager() override;
    void Awake() override;

    void ShowCurrentPet() { ShowCurrentItem(); }
};
