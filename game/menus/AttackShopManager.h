#pragma once
#include <string_view>

#include "game/menus/CoinShop.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

// The skills page of the skill screen: combo attacks 3 to 6, each bought once and only after
// the one before it, and the six skills of the chain, each bought again for every one of its
// ten levels at a flat price. A skill after the second needs the one before it in the chain.
// Locked cards carry an overlay until their attack or skill is owned. Every purchase is saved
// at once; attacks and skill levels never go down.
class AttackShopManager : public CoinShop {
public:
    static constexpr int kMaxSkillLevel = 10;

    // The scene's attack shop; set in Awake.
    static AttackShopManager* Instance;

    ~AttackShopManager() override;
    void Awake() override;

    void OpenShop();
    // Overlays over the attacks not owned yet and over the chained skills not unlocked.
    void ShowAttacks();
    // "ATTACK3".."ATTACK6": "UNLOCKED" or the price. A skill key: its effect lines, its
    // price or "MAX", and its level line. Any other key: nothing.
    void ShowDetail(std::string_view attackName);
    // Buys combo attack "ATTACK3".."ATTACK6" when the one before it is owned.
    void OnButtonBuyPressed(std::string_view attackName);
    // Buys the next level of a skill.
    void OnButtonBuySkillPressed(std::string_view skillName);

    // Scene content.
    eng::Button* btnDisableAttack3 = nullptr;
    eng::Button* btnDisableAttack4 = nullptr;
    eng::Button* btnDisableAttack5 = nullptr;
    eng::Button* btnDisableAttack6 = nullptr;
    eng::Text* txtAttack3Detail = nullptr;
    eng::Text* txtAttack4Detail = nullptr;
    eng::Text* txtAttack5Detail = nullptr;
    eng::Text* txtAttack6Detail = nullptr;
    eng::Button* btnDisableSpeedBoost = nullptr;
    eng::Button* btnDisableSkill2 = nullptr;
    eng::Button* btnDisableDefenseBoost = nullptr;
    eng::Button* btnDisableSkill3 = nullptr;
    eng::Button* btnDisableFinal = nullptr;
    eng::Text* txtSkill1Ability1 = nullptr;
    eng::Text* txtSkill1Detail = nullptr;
    eng::Text* txtSkill1Level = nullptr;
    eng::Text* txtSpeedBoostAbility1 = nullptr;
    eng::Text* txtSpeedBoostDetail = nullptr;
    eng::Text* txtSpeedBoostLevel = nullptr;
    eng::Text* txtSkill2Ability1 = nullptr;
    eng::Text* txtSkill2Ability2 = nullptr;
    eng::Text* txtSkill2Detail = nullptr;
    eng::Text* txtSkill2Level = nullptr;
    eng::Text* txtDefenseBoostAbility1 = nullptr;
    eng::Text* txtDefenseBoostDetail = nullptr;
    eng::Text* txtDefenseBoostLevel = nullptr;
    eng::Text* txtSkill3Ability1 = nullptr;
    eng::Text* txtSkill3Ability2 = nullptr;
    eng::Text* txtSkill3Detail = nullptr;
    eng::Text* txtSkill3Level = nullptr;
    eng::Text* txtFinalAbility1 = nullptr;
    eng::Text* txtFinalAbility2 = nullptr;
    eng::Text* txtFinalDetail = nullptr;
    eng::Text* txtFinalLevel = nullptr;

    // One skill of the chain (its fields, prices and texts); the table is in the .cpp.
    struct Skill;

private:
    void ShowSkillDetail(const Skill& skill, int level);
    void ShowOverlay(eng::Button* overlay, bool shown);
};
