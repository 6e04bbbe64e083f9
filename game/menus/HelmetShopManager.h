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

    eng::Text*& NameText(std::size_t i) override;
    eng::Text*& BuyText(std::size_t i) override;
    eng::Text*& DetailText(std::size_t i) override;

    void ShowCurrentHelmet() { ShowCurrentItem(); }

    // Card texts, card n+1 in key order.
    eng::Text* txtHelmet1Name = nullptr;
    eng::Text* txtHelmet2Name = nullptr;
    eng::Text* txtHelmet3Name = nullptr;
    eng::Text* txtHelmet4Name = nullptr;
    eng::Text* txtHelmet5Name = nullptr;
    eng::Text* txtHelmet6Name = nullptr;
    eng::Text* txtHelmet7Name = nullptr;
    eng::Text* txtHelmet1Buy = nullptr;
    eng::Text* txtHelmet2Buy = nullptr;
    eng::Text* txtHelmet3Buy = nullptr;
    eng::Text* txtHelmet4Buy = nullptr;
    eng::Text* txtHelmet5Buy = nullptr;
    eng::Text* txtHelmet6Buy = nullptr;
    eng::Text* txtHelmet7Buy = nullptr;
    eng::Text* txtHelmet1Detail = nullptr;
    eng::Text* txtHelmet2Detail = nullptr;
    eng::Text* txtHelmet3Detail = nullptr;
    eng::Text* txtHelmet4Detail = nullptr;
    eng::Text* txtHelmet5Detail = nullptr;
    eng::Text* txtHelmet6Detail = nullptr;
    eng::Text* txtHelmet7Detail = nullptr;

protected:
    int Price(const Constants& table, std::string_view key) const override;
    int RequiredLevel(const Constants& table, std::string_view key) const override;
    BoolArray& Owned(KnightInfosController& profile) const override;
    std::string& Equipped(KnightInfosController& profile) const override;
    void LoadLook(std::string_view skin) override;
    std::string_view BareLook() const override { return "helmet0"; }
};
