#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The boots page of the equipment shop; the knight's legs show the boots worn.
class BootShopManager : public ItemShopManager {
public:
    // The scene's boot shop; set in Awake.
    static BootShopManager* Instance;
    BootShopManager();
    ~BootShopManager() override;
    void Awake() override;

    void ShowCurrentBoot() { ShowCurrentItem(); }
};
