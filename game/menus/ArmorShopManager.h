#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The armors page of the equipment shop; the knight's torso and upper arms show the armor worn.
class ArmorShopManager : public ItemShopManager {
public:
    // The scene's armor shop; set in Awake.
    static ArmorShopManager* Instance;
    static constexpr std::string_view kKeys[] = {"ARMOR1", "ARMOR2", "ARMOR3", "ARMOR4", "ARMOR5"};

    ArmorShopManager();
    ~ArmorShopManager() override;
    void Awake() override;

    eng::Text*& NameText(std::size_t i) override;
    eng::Text*& BuyText(std::size_t i) override;
    eng::Text*& DetailText(std::size_t i) override;

    void ShowCurrentArmor() { ShowCurrentItem(); }

    // Card texts, card n+1 in key order.
    eng::Text* txtArmor1Name = nullptr;
    eng::Text* txtArmor2Name = nullptr;
    eng::Text* txtArmor3Name = nullptr;
    eng::Text* txtArmor4Name = nullptr;
    eng::Text* txtArmor5Name = nullptr;
    eng::Text* txtArmor1Buy = nullptr;
    eng::Text* txtArmor2Buy = nullptr;
    eng::Text* txtArmor3Buy = nullptr;
    eng::Text* txtArmor4Buy = nullptr;
    eng::Text* txtArmor5Buy = nullptr;
    eng::Text* txtArmor1Detail = nullptr;
    eng::Text* txtArmor2Detail = nullptr;
    eng::Text* txtArmor3Detail = nullptr;
    eng::Text* txtArmor4Detail = nullptr;
    eng::Text* txtArmor5Detail = nullptr;

protected:
    int Price(const Constants& table, std::string_view key) const override;
    int RequiredLevel(const Constants& table, std::string_view key) const override;
    BoolArray& Owned(KnightInfosController& profile) const override;
    std::string& Equipped(KnightInfosController& profile) const override;
    void LoadLook(std::string_view skin) override;
    std::string_view BareLook() const override { return "armor0"; }
};
