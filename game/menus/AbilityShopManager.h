#pragma once
#include <string_view>

#include "game/menus/CoinShop.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The abilities page of the skill screen: six abilities of the knight, each raised one level
// at a time from 0 to 10 for coins; the next level costs Constants::AbilityPrice.
// There is no knight-level requirement. Every purchase is saved at once; a speed purchase also
// makes the knight walk faster right away.
class AbilityShopManager : public CoinShop {
public:
    static constexpr int kMaxAbilityLevel = 10;

    // The scene's ability shop; set in Awake.
    static AbilityShopManager* Instance;

    ~AbilityShopManager() override;
    void Awake() override;

    void OpenShop();
    // Every card: its level out of 10 and its bar.
    void ShowAbilities();
    // "HEALTH", "ENERGY", "EXP", "ATTACK", "DEFENSE", "SPEED": the detail text and the price
    // of the next level (or "MAX"). Any other key: nothing.
    void ShowDetail(std::string_view abilityName);
    void OnButtonBuyPressed(std::string_view abilityName);

    // Scene content.
    eng::Text* txtHealthLevel = nullptr;
    eng::Text* txtEnergyLevel = nullptr;
    eng::Text* txtExpLevel = nullptr;
    eng::Text* txtAttackLevel = nullptr;
    eng::Text* txtDefenseLevel = nullptr;
    eng::Text* txtSpeedLevel = nullptr;
    eng::Image* imgHealthBar = nullptr;
    eng::Image* imgEnergyBar = nullptr;
    eng::Image* imgExpBar = nullptr;
    eng::Image* imgAttackBar = nullptr;
    eng::Image* imgDefenseBar = nullptr;
    eng::Image* imgSpeedBar = nullptr;
    eng::Text* txtHealthDetail = nullptr;
    eng::Text* txtEnergyDetail = nullptr;
    eng::Text* txtExpDetail = nullptr;
    eng::Text* txtAttackDetail = nullptr;
    eng::Text* txtDefenseDetail = nullptr;
    eng::Text* txtSpeedDetail = nullptr;
    eng::Text* txtHealthBuy = nullptr;
    eng::Text* txtEnergyBuy = nullptr;
    eng::Text* txtExpBuy = nullptr;
    eng::Text* txtAttackBuy = nullptr;
    eng::Text* txtDefenseBuy = nullptr;
    eng::Text* txtSpeedBuy = nullptr;

    // One ability's profile field and texts; the table is in the .cpp.
    struct Ability;

private:
    void ShowCard(const Ability& ability, int level);
    void ShowAbilityDetail(const Ability& ability, int level);
};
