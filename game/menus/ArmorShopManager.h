#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The armors page of the equipment shop; the knight's torso and upper arms show the armor worn.
class ArmorShopManager : public ItemShopManager {
public:
    // The scene's armor shop; set in Awake.
    static ArmorShopManager* Instance;
    ArmorShopManager();
    ~ArmorShopManager() override;
    void Awake() override;

    void ShowCurrentArmor() { ShowCurrentItem(); }
};
