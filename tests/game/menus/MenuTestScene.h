/*
 * Builds the whole kingdom for one test and gives short ways to reach its panels and captions.
 * MenuScene's constructor sets the save directory, builds the scene, takes the managers from their
 * Instance pointers and lets Shops() collect the captions. It then blanks those captions, so text
 * found later was written after construction. ShopPanels() ties panel names to MenuManager fields,
 * which lets ShownPanels() report what is open by name. The object and text pointers kept here
 * belong to the scene and are of use only while that scene is loaded.
 */
#pragma once
// The kingdom as the game builds it (KingdomScene) on a private save directory, with the
// menu's panels and the shops' captions the menu tests read, found on the real screens.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/AbilityShopManager.h"
#include "game/menus/ArmorShopManager.h"
#include "game/menus/AttackShopManager.h"
#include "game/menus/BootShopManager.h"
#include "game/menus/GloveShopManager.h"
#include "game/menus/HelmetShopManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/PetShopManager.h"
#include "game/menus/SwordShopManager.h"
#include "game/menus/TrophiesManager.h"
#include "game/menus/UILevelsManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/KingdomScene.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace menutest {

// Every panel field of the menu that the shops' screens fill in, by name.
struct PanelField {
    const char* name;
    // A pointer to a member, not to an object: it is applied to the current MenuManager at each
    // read, so one table serves every scene built in the process.
    eng::GameObject* MenuManager::*field;
};
// CW_PANEL(imgPet) becomes PanelField{"imgPet", &MenuManager::imgPet}. Name and field come from
// one word, so they cannot differ, and a misspelt field does not compile.
#define CW_PANEL(f) \
    PanelField { #f, &MenuManager::f }
// Built on the first call and shared afterwards. The order of the entries is the order in which
// ShownPanels() lists them, and a panel missing from the table is not reported there. A new tab or
// page must also be recognised by IsTabOrPage().
inline const std::vector<PanelField>& ShopPanels() {
    static const std::vector<PanelField> fields = {
        CW_PANEL(imgPet),
        CW_PANEL(imgPet1Detail),
        CW_PANEL(imgPet2Detail),
        CW_PANEL(imgPet3Detail),
        CW_PANEL(imgPet4Detail),
        CW_PANEL(imgPet5Detail),
        CW_PANEL(imgPet6Detail),
        CW_PANEL(imgShop),
        CW_PANEL(imgShopSwordsCategory),
        CW_PANEL(imgShopHelmetsCategory),
        CW_PANEL(imgShopArmorsCategory),
        CW_PANEL(imgShopBootsCategory),
        CW_PANEL(imgShopGlovesCategory),
        CW_PANEL(imgSwords),
        CW_PANEL(imgHelmets),
        CW_PANEL(imgArmors),
        CW_PANEL(imgBoots),
        CW_PANEL(imgGloves),
        CW_PANEL(imgShopSword1Detail),
        CW_PANEL(imgShopSword2Detail),
        CW_PANEL(imgShopSword3Detail),
        CW_PANEL(imgShopSword4Detail),
        CW_PANEL(imgShopSword5Detail),
        CW_PANEL(imgShopSword6Detail),
        CW_PANEL(imgShopSword7Detail),
        CW_PANEL(imgShopHelmet1Detail),
        CW_PANEL(imgShopHelmet2Detail),
        CW_PANEL(imgShopHelmet3Detail),
        CW_PANEL(imgShopHelmet4Detail),
        CW_PANEL(imgShopHelmet5Detail),
        CW_PANEL(imgShopHelmet6Detail),
        CW_PANEL(imgShopHelmet7Detail),
        CW_PANEL(imgShopArmor1Detail),
        CW_PANEL(imgShopArmor2Detail),
        CW_PANEL(imgShopArmor3Detail),
        CW_PANEL(imgShopArmor4Detail),
        CW_PANEL(imgShopArmor5Detail),
        CW_PANEL(imgShopBoot1Detail),
        CW_PANEL(imgShopBoot2Detail),
        CW_PANEL(imgShopBoot3Detail),
        CW_PANEL(imgShopBoot4Detail),
        CW_PANEL(imgShopBoot5Detail),
        CW_PANEL(imgShopGlove1Detail),
        CW_PANEL(imgShopGlove2Detail),
        CW_PANEL(imgShopGlove3Detail),
        CW_PANEL(imgShopGlove4Detail),
        CW_PANEL(imgShopGlove5Detail),
        CW_PANEL(imgSkill),
        CW_PANEL(imgSkillsCategory),
        CW_PANEL(imgAbilitiesCategory),
        CW_PANEL(imgSkills),
        CW_PANEL(imgAbilities),
        CW_PANEL(imgAttack2Detail),
        CW_PANEL(imgAttack3Detail),
        CW_PANEL(imgAttack4Detail),
        CW_PANEL(imgAttack5Detail),
        CW_PANEL(imgAttack6Detail),
        CW_PANEL(imgSkill1Detail),
        CW_PANEL(imgSpeedBoostDetail),
        CW_PANEL(imgSkill2Detail),
        CW_PANEL(imgDefenseBoostDetail),
        CW_PANEL(imgSkill3Detail),
        CW_PANEL(imgFinalSkillDetail),
        CW_PANEL(imgHealthDetail),
        CW_PANEL(imgEnergyDetail),
        CW_PANEL(imgExpDetail),
        CW_PANEL(imgAttackDetail),
        CW_PANEL(imgDefenseDetail),
        CW_PANEL(imgSpeedDetail),
    };
    return fields;
}
#undef CW_PANEL

// The order of the members matters. The scene is built in the initializer list, by a lambda that
// uses dir, so dir must be declared before scene; members are destroyed in reverse, so dir also
// outlasts it.
struct MenuScene {
    profile_test::TempDir dir;
    // Declared before scene, so capturing has begun by the time the kingdom is built.
    eng::LogCapture log;
    MenuScreens::Kingdom kingdom;
    eng::GameObject* enterCover = nullptr;
    // Per shop: whether OpenShop ran (a card caption filled), and detail captions by key.
    eng::Text* petBuy = nullptr;
    eng::Text* swordBuy = nullptr;
    eng::Text* helmetBuy = nullptr;
    eng::Text* armorBuy = nullptr;
    eng::Text* bootBuy = nullptr;
    eng::Text* gloveBuy = nullptr;
    // The same Text that named_ holds as "txtHealthLevel", which is how it gets blanked although
    // the constructor's first loop leaves it out.
    eng::Text* abilityLevel = nullptr;
    eng::Button* attackOverlay = nullptr;
    eng::GameObject* petNotify = nullptr;
    eng::GameObject* swordNotify = nullptr;
    eng::GameObject* helmetNotify = nullptr;
    eng::GameObject* attackNotify = nullptr;
    eng::GameObject* abilityNotify = nullptr;
    eng::TestScene scene;

    MenuScene()
        : scene(
              [this](eng::Scene& s) {
                  // Must come before Build, so that a profile read or written during the build
                  // uses this test's directory.
                  SaveLoadSystem::SetDataDirectory(dir.path());
                  KingdomScene::Build(s);
              },
              1, 1, "Kingdom") {
        // The Instance pointers are read in the body because the managers exist only after the
        // scene member has been built.
        kingdom.menu = MenuManager::Instance;
        kingdom.levels = UILevelsManager::Instance;
        kingdom.trophies = TrophiesManager::Instance;
        enterCover = kingdom.menu->btnDisable;
        kingdom.root = kingdom.menu->imgShop->parent();
        // Shops() reads kingdom.levels for the stage title, so it has to follow the assignments
        // above.
        Shops();
        // Blank, so that a refresh by the menu shows.
        for (eng::Text* t : {petBuy, swordBuy, helmetBuy, armorBuy, bootBuy, gloveBuy}) t->SetText("");
        for (const auto& [name, t] : named_) t->SetText("");
        // Starts hidden for the same reason as the blank captions: if it is active later,
        // something switched it on after construction.
        attackOverlay->gameObject().SetActive(false);
    }

    // The captions the tests read, by the names they give them.
    eng::Text& Named(const std::string& name) const {
        for (const auto& [n, t] : named_)
            if (n == name) return *t;
        return *scene.Get(name).GetComponent<eng::Text>();
    }

    void Shops() {
        PetShopManager& pet = *PetShopManager::Instance;
        SwordShopManager& sword = *SwordShopManager::Instance;
        HelmetShopManager& helmet = *HelmetShopManager::Instance;
        ArmorShopManager& armor = *ArmorShopManager::Instance;
        BootShopManager& boot = *BootShopManager::Instance;
        GloveShopManager& glove = *GloveShopManager::Instance;
        AttackShopManager& attack = *AttackShopManager::Instance;
        AbilityShopManager& ability = *AbilityShopManager::Instance;
        // Index 0 is the shop's first card; one filled caption is enough to tell that the shop has
        // refreshed.
        petBuy = pet.BuyText(0);
        swordBuy = sword.BuyText(0);
        helmetBuy = helmet.BuyText(0);
        armorBuy = armor.BuyText(0);
        bootBuy = boot.BuyText(0);
        gloveBuy = glove.BuyText(0);
        abilityLevel = ability.txtHealthLevel;
        attackOverlay = attack.btnDisableAttack3;
        petNotify = pet.imgNotifyPanel;
        swordNotify = sword.imgNotifyPanel;
        helmetNotify = helmet.imgNotifyPanel;
        attackNotify = attack.imgNotifyPanel;
        abilityNotify = ability.imgNotifyPanel;
        // DetailText counts from 0, and the swords are numbered differently from the rest: sword 2
        // is index 0 and sword 8 is index 6, while helmet 7 is index 6 and pet 6 is index 5.
        named_ = {{"txtPet6Detail", pet.DetailText(5)},
                  {"txtSword2Detail", sword.DetailText(0)},
                  {"txtSword8Detail", sword.DetailText(6)},
                  {"txtHelmet7Detail", helmet.DetailText(6)},
                  {"txtArmor5Detail", armor.DetailText(4)},
                  {"txtBoot3Detail", boot.DetailText(2)},
                  {"txtGlove1Detail", glove.DetailText(0)},
                  {"txtAttack3Detail", attack.txtAttack3Detail},
                  {"txtAttack6Detail", attack.txtAttack6Detail},
                  {"txtSkill1Detail", attack.txtSkill1Detail},
                  {"txtSpeedBoostDetail", attack.txtSpeedBoostDetail},
                  {"txtDefenseBoostDetail", attack.txtDefenseBoostDetail},
                  {"txtFinalDetail", attack.txtFinalDetail},
                  {"txtHealthLevel", ability.txtHealthLevel},
                  {"txtHealthDetail", ability.txtHealthDetail},
                  {"txtSpeedDetail", ability.txtSpeedDetail},
                  {"txtStage", kingdom.levels->txtStage}};
    }

    MenuManager& menu() const { return *kingdom.menu; }
    // Takes the field, as in panel(&MenuManager::imgShop), and dereferences it, so the field must
    // have been filled by the build.
    eng::GameObject& panel(eng::GameObject* MenuManager::*field) const { return *(menu().*field); }
    // Tests the panel's own flag only; a panel left active under a hidden parent still counts as
    // shown.
    bool shown(eng::GameObject* MenuManager::*field) const { return panel(field).activeSelf(); }
    const std::string& text(const char* name) const { return Named(name).text(); }
    // Names of the menu's screens and detail panels that are shown now. A screen's tabs and
    // pages are part of its layout and show with it.
    std::vector<std::string> ShownPanels() const {
        // Names come in table order, with imgTrophy and imgLevel last, so expected lists must be
        // written that way: the shop with its first sword detail open gives imgShop,
        // imgShopSword1Detail.
        std::vector<std::string> names;
        for (const PanelField& p : ShopPanels())
            if (!IsTabOrPage(p.name) && shown(p.field)) names.push_back(p.name);
        // The trophy and level screens are not in ShopPanels() and are therefore checked by hand.
        if (menu().imgTrophy->activeSelf()) names.push_back("imgTrophy");
        if (menu().imgLevel->activeSelf()) names.push_back("imgLevel");
        return names;
    }

private:
    // Tabs are known by their ending, such as imgSkillsCategory; pages have no common ending and
    // are listed. The match is exact, so the screen imgSkill is not taken for the page imgSkills.
    static bool IsTabOrPage(std::string_view name) {
        for (std::string_view page :
             {"imgSwords", "imgHelmets", "imgArmors", "imgBoots", "imgGloves", "imgSkills", "imgAbilities"})
            if (name == page) return true;
        return name.ends_with("Category");
    }

    // Declared after scene, so it does not exist yet while the build lambda runs; it may be filled
    // only from the constructor's body, as Shops() does.
    std::vector<std::pair<std::string, eng::Text*>> named_;
};

}  // namespace menutest
