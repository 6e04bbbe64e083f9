#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The gloves page of the equipment shop; the knight's forearms and fists show the gloves worn.
class GloveShopManager : public ItemShopManager {
public:
    // The scene's glove shop; set in Awake.
    static GloveShopManager* Instance;
    GloveShopManager();
    ~GloveShopManager() override;
    void Awake() override;

    void ShowCurrentGlove() { ShowCurrentItem(); }
};
