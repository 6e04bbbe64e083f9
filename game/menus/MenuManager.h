#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/level/PlaceReceiver.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// The kingdom's main menu: the enter button opens the screen of the building the knight
// stands at, and the screens' close buttons, category tabs and item cards show and hide
// their panels, telling the shops, the trophy screen and the stage map to refresh as they
// open. It holds no game data and saves nothing.
//
// Panels are shown and hidden by activating their objects; a panel left unset is skipped,
// and so is a shop that is not in the scene.
class MenuManager : public eng::Component, public PlaceReceiver {
public:
    static constexpr float kTabSize = 150;
    static constexpr float kChosenTabSize = 180;
    static constexpr float kCaptionSize = 38;
    static constexpr float kChosenCaptionSize = 45;

    static MenuManager* Instance;

    ~MenuManager() override;
    void Awake() override;
    void Start() override;

    // PlaceReceiver: the buildings' triggers report where the knight stands.
    void EnterPlace(const std::string& place) override;
    void LeavePlace() override;

    // ---- Buttons ----
    void OnButtonEnterPressed();
    // Closes the screen its argument names ("Pet", "Shop", "Skill", "Trophy", "Battle"),
    // whatever place the knight stands at.
    void OnButtonClosePanelPressed(const std::string& place);
    // The screen the enter button opens at `place` ("Pet", "Shop", "Skill", "Trophy",
    // "Battle"); nullptr for any other.
    eng::GameObject* ScreenOf(std::string_view place) const;
    void ClosePet();
    void CloseShop();
    void CloseSkill();
    // "Swords", "Helmets", "Armors", "Boots", "Gloves".
    void OnButtonShopCategoryPressed(const std::string& categoryName);
    // "Skills", "Abilities".
    void OnButtonSkillCategoryPressed(const std::string& name);

    // Item cards open their detail panel (and refresh the shop's view of the item); the
    // panel's close button hides it. Arguments are the names fixed on the buttons.
    void OnButtonBuyPetPresed(const std::string& name);  // "Hecky" ... "Gori G"
    void OnButtonClosePetDetailPressed(const std::string& name);
    void OnButtonBuySwordPressed(const std::string& name);  // "Sword2" ... "Sword8"
    void OnButtonCloseSwordDetailPressed(const std::string& name);
    void OnButtonBuyHelmetPressed(const std::string& name);  // "Helmet1" ... "Helmet7"
    void OnButtonCloseHelmetDetailPressed(const std::string& name);
    void OnButtonBuyArmorPressed(const std::string& name);  // "Armor1" ... "Armor5"
    void OnButtonCloseArmorDetailPressed(const std::string& name);
    void OnButtonBuyBootPressed(const std::string& name);  // "Boot1" ... "Boot5"
    void OnButtonCloseBootDetailPressed(const std::string& name);
    void OnButtonBuyGlovePressed(const std::string& name);  // "Glove1" ... "Glove5"
    void OnButtonCloseBootGlovePressed(const std::string& name);
    void OnButtonAttackPressed(const std::string& name);  // "Attack2" ... "Attack6"
    void OnButtonCloseAttackPressed(const std::string& name);
    // "Skill1", "SpeedBoost", "Skill2", "DefenseBoost", "Skill3", "FinalSkill".
    void OnButtonSkillPressed(const std::string& name);
    void OnButtonCloseSkillPressed(const std::string& name);
    // "Health", "Energy", "Exp", "Attack", "Defense", "Speed".
    void OnButtonAbilityPressed(const std::string& name);
    void OnButtonCloseAbilityPressed(const std::string& name);

    // ---- Scene content ----
    // Cover over the enter button while the knight stands at no building.
    eng::GameObject* btnDisable = nullptr;
    eng::GameObject* imgPet = nullptr;
    eng::GameObject* imgPet1Detail = nullptr;
    eng::GameObject* imgPet2Detail = nullptr;
    eng::GameObject* imgPet3Detail = nullptr;
    eng::GameObject* imgPet4Detail = nullptr;
    eng::GameObject* imgPet5Detail = nullptr;
    eng::GameObject* imgPet6Detail = nullptr;
    eng::GameObject* imgShop = nullptr;
    // The shop's category tabs (their rectangles are resized) and pages.
    eng::GameObject* imgShopSwordsCategory = nullptr;
    eng::GameObject* imgShopHelmetsCategory = nullptr;
    eng::GameObject* imgShopArmorsCategory = nullptr;
    eng::GameObject* imgShopBootsCategory = nullptr;
    eng::GameObject* imgShopGlovesCategory = nullptr;
    eng::GameObject* imgSwords = nullptr;
    eng::GameObject* imgHelmets = nullptr;
    eng::GameObject* imgArmors = nullptr;
    eng::GameObject* imgBoots = nullptr;
    eng::GameObject* imgGloves = nullptr;
    // Sword panel n belongs to sword n + 1: the starting sword has none.
    eng::GameObject* imgShopSword1Detail = nullptr;
    eng::GameObject* imgShopSword2Detail = nullptr;
    eng::GameObject* imgShopSword3Detail = nullptr;
    eng::GameObject* imgShopSword4Detail = nullptr;
    eng::GameObject* imgShopSword5Detail = nullptr;
    eng::GameObject* imgShopSword6Detail = nullptr;
    eng::GameObject* imgShopSword7Detail = nullptr;
    eng::GameObject* imgShopHelmet1Detail = nullptr;
    eng::GameObject* imgShopHelmet2Detail = nullptr;
    eng::GameObject* imgShopHelmet3Detail = nullptr;
    eng::GameObject* imgShopHelmet4Detail = nullptr;
    eng::GameObject* imgShopHelmet5Detail = nullptr;
    eng::GameObject* imgShopHelmet6Detail = nullptr;
    eng::GameObject* imgShopHelmet7Detail = nullptr;
    eng::GameObject* imgShopArmor1Detail = nullptr;
    eng::GameObject* imgShopArmor2Detail = nullptr;
    eng::GameObject* imgShopArmor3Detail = nullptr;
    eng::GameObject* imgShopArmor4Detail = nullptr;
    eng::GameObject* imgShopArmor5Detail = nullptr;
    eng::GameObject* imgShopBoot1Detail = nullptr;
    eng::GameObject* imgShopBoot2Detail = nullptr;
    eng::GameObject* imgShopBoot3Detail = nullptr;
    eng::GameObject* imgShopBoot4Detail = nullptr;
    eng::GameObject* imgShopBoot5Detail = nullptr;
    eng::GameObject* imgShopGlove1Detail = nullptr;
    eng::GameObject* imgShopGlove2Detail = nullptr;
    eng::GameObject* imgShopGlove3Detail = nullptr;
    eng::GameObject* imgShopGlove4Detail = nullptr;
    eng::GameObject* imgShopGlove5Detail = nullptr;
    eng::GameObject* imgSkill = nullptr;
    eng::GameObject* imgSkillsCategory = nullptr;
    eng::GameObject* imgAbilitiesCategory = nullptr;
    eng::Text* txtSkills = nullptr;
    eng::Text* txtAbilities = nullptr;
    eng::GameObject* imgSkills = nullptr;
    eng::GameObject* imgAbilities = nullptr;
    eng::GameObject* imgAttack2Detail = nullptr;
    eng::GameObject* imgAttack3Detail = nullptr;
    eng::GameObject* imgAttack4Detail = nullptr;
    eng::GameObject* imgAttack5Detail = nullptr;
    eng::GameObject* imgAttack6Detail = nullptr;
    eng::GameObject* imgSkill1Detail = nullptr;
    eng::GameObject* imgSpeedBoostDetail = nullptr;
    eng::GameObject* imgSkill2Detail = nullptr;
    eng::GameObject* imgDefenseBoostDetail = nullptr;
    eng::GameObject* imgSkill3Detail = nullptr;
    eng::GameObject* imgFinalSkillDetail = nullptr;
    eng::GameObject* imgHealthDetail = nullptr;
    eng::GameObject* imgEnergyDetail = nullptr;
    eng::GameObject* imgExpDetail = nullptr;
    eng::GameObject* imgAttackDetail = nullptr;
    eng::GameObject* imgDefenseDetail = nullptr;
    eng::GameObject* imgSpeedDetail = nullptr;
    eng::GameObject* imgTrophy = nullptr;
    eng::GameObject* imgLevel = nullptr;
    // "Pet", "Shop", "Skill", "Trophy", "Battle", or "" while the knight stands at none.
    std::string place;
};
