#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The swords page of the equipment shop. The starting sword is not sold; taking the worn
// sword off puts it back in the knight's hand, so a sword is always worn.
class SwordShopManager : public ItemShopManager {
public:
    // The scene's sword shop; set in Awake.
    static SwordShopManager* Instance;
    static constexpr std::string_view kKeys[] = {"SWORD2", "SWORD3", "SWORD4", "SWORD5",
                                                 "SWORD6", "SWORD7", "SWORD8"};

    SwordShopManager();
    ~SwordShopManager() override;
    void Awake() override;

    eng::Text*& NameText(std::size_t i) override;
    eng::Text*& BuyText(std::size_t i) override;
    eng::Text*& DetailText(std::size_t i) override;

    void ShowCurrentSword() { ShowCurrentItem(); }

    // Card texts, card n+1 in key order.
    eng::Text* txtSword2Name = nullptr;
    eng::Text* txtSword3Name = nullptr;
    eng::Text* txtSword4Name = nullptr;
    eng::Text* txtSword5Name = nullptr;
    eng::Text* txtSword6Name = nullptr;
    eng::Text* txtSword7Name = nullptr;
    eng::Text* txtSword8Name = nullptr;
    eng::Text* txtSword2Buy = nullptr;
    eng::Text* txtSword3Buy = nullptr;
    eng::Text* txtSword4Buy = nullptr;
    eng::Text* txtSword5Buy = nullptr;
    eng::Text* txtSword6Buy = nullptr;
    eng::Text* txtSword7Buy = nullptr;
    eng::Text* txtSword8Buy = nullptr;
    eng::Text* txtSword2Detail = nullptr;
    eng::Text* txtSword3Detail = nullptr;
    eng::Text* txtSword4Detail = nullptr;
    eng::Text* txtSword5Detail = nullptr;
    eng::Text* txtSword6Detail = nullptr;
    eng::Text* txtSword7Detail = nullptr;
    eng::Text* txtSword8Detail = nullptr;

protected:
    int Price(const Constants& table, std::string_view key) const override;
    int RequiredLevel(const Constants& table, std::string_view key) const override;
    BoolArray& Owned(KnightInfosController& profile) const override;
    std::string& Equipped(KnightInfosController& profile) const override;
    void ShowChoice() override;
};
