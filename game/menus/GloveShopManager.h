#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The gloves page of the equipment shop; the knight's forearms and fists show the gloves worn.
class GloveShopManager : public ItemShopManager {
public:
    // The scene's glove shop; set in Awake.
    static GloveShopManager* Instance;
    static constexpr std::string_view kKeys[] = {"GLOVE1", "GLOVE2", "GLOVE3", "GLOVE4", "GLOVE5"};

    GloveShopManager();
    ~GloveShopManager() override;
    void Awake() override;

    eng::Text*& NameText(std::size_t i) override;
    eng::Text*& BuyText(std::size_t i) override;
    eng::Text*& DetailText(std::size_t i) override;

    void ShowCurrentGlove() { ShowCurrentItem(); }

    // Card texts, card n+1 in key order.
    eng::Text* txtGlove1Name = nullptr;
    eng::Text* txtGlove2Name = nullptr;
    eng::Text* txtGlove3Name = nullptr;
    eng::Text* txtGlove4Name = nullptr;
    eng::Text* txtGlove5Name = nullptr;
    eng::Text* txtGlove1Buy = nullptr;
    eng::Text* txtGlove2Buy = nullptr;
    eng::Text* txtGlove3Buy = nullptr;
    eng::Text* txtGlove4Buy = nullptr;
    eng::Text* txtGlove5Buy = nullptr;
    eng::Text* txtGlove1Detail = nullptr;
    eng::Text* txtGlove2Detail = nullptr;
    eng::Text* txtGlove3Detail = nullptr;
    eng::Text* txtGlove4Detail = nullptr;
    eng::Text* txtGlove5Detail = nullptr;

protected:
    int Price(const Constants& table, std::string_view key) const override;
    int RequiredLevel(const Constants& table, std::string_view key) const override;
    BoolArray& Owned(KnightInfosController& profile) const override;
    std::string& Equipped(KnightInfosController& profile) const override;
    void LoadLook(std::string_view skin) override;
    std::string_view BareLook() const override { return "glove0"; }
};
