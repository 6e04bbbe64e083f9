#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The swords page of the equipment shop. The starting sword is not sold; taking the worn
// sword off puts it back in the knight's hand, so a sword is always worn.
class SwordShopManager : public ItemShopManager {
public:
    // The scene's sword shop; set in Awake.
    static SwordShopManager* Instance;
    SwordShopManager();
    ~SwordShopManager() override;
    void Awake() override;

    void ShowCurrentSword() { ShowCurrentItem(); }
};
