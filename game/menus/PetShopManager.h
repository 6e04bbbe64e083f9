#pragma once
#include <string_view>

#include "game/menus/ItemShopManager.h"

// The pet screen: six pets, bought once; the one taken along follows the knight.
class PetShopManager : public ItemShopManager {
public:
    // The scene's pet shop; set in Awake.
    static PetShopManager* Instance;
    static constexpr std::string_view kKeys[] = {"HECKY", "MOUSE", "GECKO", "TURTY", "GORI", "GORIG"};

    PetShopManager();
    ~PetShopManager() override;
    void Awake() override;

    eng::Text*& NameText(std::size_t i) override;
    eng::Text*& BuyText(std::size_t i) override;
    eng::Text*& DetailText(std::size_t i) override;

    void ShowCurrentPet() { ShowCurrentItem(); }

    // Card texts, card n+1 in key order.
    eng::Text* txtPet1Name = nullptr;
    eng::Text* txtPet2Name = nullptr;
    eng::Text* txtPet3Name = nullptr;
    eng::Text* txtPet4Name = nullptr;
    eng::Text* txtPet5Name = nullptr;
    eng::Text* txtPet6Name = nullptr;
    eng::Text* txtPet1Buy = nullptr;
    eng::Text* txtPet2Buy = nullptr;
    eng::Text* txtPet3Buy = nullptr;
    eng::Text* txtPet4Buy = nullptr;
    eng::Text* txtPet5Buy = nullptr;
    eng::Text* txtPet6Buy = nullptr;
    eng::Text* txtPet1Detail = nullptr;
    eng::Text* txtPet2Detail = nullptr;
    eng::Text* txtPet3Detail = nullptr;
    eng::Text* txtPet4Detail = nullptr;
    eng::Text* txtPet5Detail = nullptr;
    eng::Text* txtPet6Detail = nullptr;

protected:
    int Price(const Constants& table, std::string_view key) const override;
    int RequiredLevel(const Constants& table, std::string_view key) const override;
    BoolArray& Owned(KnightInfosController& profile) const override;
    std::string& Equipped(KnightInfosController& profile) const override;
    void ShowChoice() override;
};
