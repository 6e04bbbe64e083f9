#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The helmets page of the equipment shop; the knight's head shows the helmet worn.
class HelmetShopManager : public ItemShopManager {
public:
    // The scene's helmet shop; set in Awake.
    static HelmetShopManager* Instance;
    HelmetShopManager();
    ~HelmetShopManager() override;
    void Awake() override;

    void ShowCurrentHelmet() { ShowCurrentItem(); }
};
