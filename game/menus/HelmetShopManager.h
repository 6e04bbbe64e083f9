#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The helmets page of the equipment shop; the knight's head shows the helmet worn.
class HelmetShopManager : public ItemShopManager {
public:
    // The scene's helmet shop; set in Awake.
    static HelmetShopManager* Instance;
    static constexpr std::string_view kKeys[] = {"HELMET1", "HELMET2", "HELMET3", "HELMET4",
                                                 "HELMET5", "HELMET6", "HELMET7"};

    HelmetShopManager();
    ~HelmetShopManager() override;
    void Awake() override;

    void ShowCurrentHelmet() { ShowCurrentItem(); }
};
