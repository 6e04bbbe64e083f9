#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The boots page of the equipment shop; the knight's legs show the boots worn.
class BootShopManager : public ItemShopManager {
public:
    // The scene's boot shop; set in Awake.
    static BootShopManager* Instance;
    static constexpr std::string_view kKeys[] = {"BOOT1", "BOOT2", "BOOT3", "BOOT4", "BOOT5"};

    BootShopManager();
    ~BootShopManager() override;
    void Awake() override;

    eng::Text*& NameText(std::size_t i) override;
    eng::Text*& BuyText(std::size_t i) override;
    eng::Text*& DetailText(std::size_t i) override;

    void ShowCurrentBoot() { ShowCurrentItem(); }

    // Card texts, card n+1 in key order.
    eng::Text* txtBoot1Name = nullptr;
    eng::Text* txtBoot2Name = nullptr;
    eng::Text* txtBoot3Name = nullptr;
    eng::Text* txtBoot4Name = nullptr;
    eng::Text* txtBoot5Name = nullptr;
    eng::Text* txtBoot1Buy = nullptr;
    eng::Text* txtBoot2Buy = nullptr;
    eng::Text* txtBoot3Buy = nullptr;
    eng::Text* txtBoot4Buy = nullptr;
    eng::Text* txtBoot5Buy = nullptr;
    eng::Text* txtBoot1Detail = nullptr;
    eng::Text* txtBoot2Detail = nullptr;
    eng::Text* txtBoot3Detail = nullptr;
    eng::Text* txtBoot4Detail = nullptr;
    eng::Text* txtBoot5Detail = nullptr;

protected:
    int Price(const Constants& table, std::string_view key) const override;
    int RequiredLevel(const Constants& table, std::string_view key) const override;
    BoolArray& Owned(KnightInfosController& profile) const override;
    std::string& Equipped(KnightInfosController& profile) const override;
    void LoadLook(std::string_view skin) override;
    std::string_view BareLook() const override { return "boot0"; }
};
