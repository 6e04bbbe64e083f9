/*
 * Builds a kingdom for menu tests and keeps pointers to the parts a test presses or reads. One
 * table pairs each shop panel's name with its MenuManager field; the build walks it to create and
 * connect the panels, and ShownPanels walks it again to report which are visible. The constructor
 * hands TestScene a lambda that fills the fixture's own fields through its this pointer, so those
 * fields have to be declared ahead of the scene. Inside the lambda the order matters too: save
 * directory, profile, menu, panels, then shops.
 */
#pragma once
// A kingdom with what the menus touch: the tuning table, a profile on a private save
// directory, the stage map and trophy screens as the game builds them, and the shops with
// the texts that show whether (and for which key) the menu asked them to refresh. The shop,
// pet and skill panels are plain objects, all hidden at the start.
#include <string>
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
#include "tests/game/profile/ProfileTestUtil.h"

namespace menutest {

// Every panel field of the menu that the shops' screens fill in, by name.
struct PanelField {
    // Serves both as the scene object's name and as the entry ShownPanels returns, so a test can
    // use one spelling for both.
    const char* name;
    // Says which field of a MenuManager is meant, without being tied to one menu; it is applied to
    // a real menu with ->* below.
    eng::GameObject* MenuManager::*field;
};
// Makes the text and the pointer from one word, so they can't drift apart: CW_PANEL(imgPet)
// becomes { "imgPet", &MenuManager::imgPet }. A misspelt field doesn't compile.
#define CW_PANEL(f) \
    PanelField { #f, &MenuManager::f }
// The order here is the order in which ShownPanels lists names, so moving a row changes what tests
// compare against. imgTrophy and imgLevel are left out because BuildKingdom supplies them; a row
// for either would make the build replace the real screen with an empty object.
inline const std::vector<PanelField>& ShopPanels() {
    // Filled on the first call and shared by all later ones.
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

// Members are constructed from top to bottom and destroyed from bottom to top, and the build
// depends on that order. The pointers are borrowed: the scene owns the objects, so they are of no
// use once it is gone.
struct MenuScene {
    // Comes first so that the directory exists before the build asks for its path and outlasts the
    // scene that saves into it.
    profile_test::TempDir dir;
    // Declared above the scene, so it is already in place when the build runs.
    eng::LogCapture log;
    // Empty until the build assigns it; menu(), panel() and shown() all go through its menu
    // pointer.
    MenuScreens::Kingdom kingdom;
    eng::GameObject* enterCover = nullptr;
    // Per shop: whether OpenShop ran (a card caption filled), and detail captions by key.
    eng::Text* petBuy = nullptr;
    eng::Text* swordBuy = nullptr;
    eng::Text* helmetBuy = nullptr;
    eng::Text* armorBuy = nullptr;
    eng::Text* bootBuy = nullptr;
    eng::Text* gloveBuy = nullptr;
    // The ability shop has no buy caption connected here, so the health level text plays the part
    // that the first card's caption plays for the others.
    eng::Text* abilityLevel = nullptr;
    eng::Button* attackOverlay = nullptr;
    // Only the pet, sword, helmet, attack and ability shops get a notify panel. Unlike the menu's
    // panels, nothing here hides them at the start.
    eng::GameObject* petNotify = nullptr;
    eng::GameObject* swordNotify = nullptr;
    eng::GameObject* helmetNotify = nullptr;
    eng::GameObject* attackNotify = nullptr;
    eng::GameObject* abilityNotify = nullptr;
    // Must stay the last member. A pointer declared below it would get its null initialiser after
    // the scene's constructor, wiping whatever the build had stored by then.
    eng::TestScene scene;

    MenuScene()
        : scene(
              [this](eng::Scene& s) {
                  // Has to come before the profile is created, so that loading and saving use the
                  // private directory from the start.
                  SaveLoadSystem::SetDataDirectory(dir.path());
                  s.CreateObject("Constants").AddComponent<Constants>();
                  s.CreateObject("Profile").AddComponent<KnightInfosController>();
                  eng::Canvas& hud = eng::CreateCanvas(s, "HUD", 10);
                  eng::Button& enter =
                      eng::CreateButton(hud.gameObject(), "btnEnter", {}, eng::Color::White());
                  enterCover = &eng::CreateUiObject(hud.gameObject(), "btnDisable").gameObject();
                  // Everything after this needs its result: the panels hang under kingdom.root,
                  // and their pointers are stored in kingdom.menu.
                  kingdom = MenuScreens::BuildKingdom(s, enter, *enterCover);
                  // For the imgPet row this makes an object named "imgPet" under the root, hides
                  // it and points menu->imgPet at it. Starting hidden means that any of these
                  // names in ShownPanels was put there by the menu.
                  for (const PanelField& p : ShopPanels()) {
                      eng::GameObject& o = eng::CreateUiObject(*kingdom.root, p.name).gameObject();
                      o.SetActive(false);
                      kingdom.menu->*p.field = &o;
                  }
                  // The object gets the same name as the field, so text("txtSkills") finds it.
                  kingdom.menu->txtSkills = &Text(s, "txtSkills");
                  kingdom.menu->txtAbilities = &Text(s, "txtAbilities");
                  Shops(s);
              },
              1, 1, "Kingdom") {}

    // The name given here is the key that text() looks up later, so it should be unique within the
    // scene.
    static eng::Text& Text(eng::Scene& s, const std::string& name) {
        return s.CreateObject(name).AddComponent<eng::Text>();
    }
    static eng::GameObject& Notify(eng::Scene& s, const std::string& name) { return s.CreateObject(name); }

    // Connects only some of each shop's texts; the other slots are left as the shop created them.
    // Slots count from zero, so slot 5 of the pets is Pet6.
    void Shops(eng::Scene& s) {
        auto& pet = s.CreateObject("PetShop").AddComponent<PetShopManager>();
        // One object is stored twice, in the shop's slot and in the fixture's pointer, so a test
        // reads exactly the text the shop writes.
        pet.BuyText(0) = petBuy = &Text(s, "txtPet1Buy");
        pet.DetailText(5) = &Text(s, "txtPet6Detail");
        pet.imgNotifyPanel = petNotify = &Notify(s, "petNotify");
        auto& sword = s.CreateObject("SwordShop").AddComponent<SwordShopManager>();
        // Swords are numbered one further along than the other shops, because Sword1 has no slot:
        // slot 0 is Sword2 and slot 6 is Sword8.
        sword.BuyText(0) = swordBuy = &Text(s, "txtSword2Buy");
        sword.DetailText(0) = &Text(s, "txtSword2Detail");
        sword.DetailText(6) = &Text(s, "txtSword8Detail");
        sword.imgNotifyPanel = swordNotify = &Notify(s, "swordNotify");
        auto& helmet = s.CreateObject("HelmetShop").AddComponent<HelmetShopManager>();
        helmet.BuyText(0) = helmetBuy = &Text(s, "txtHelmet1Buy");
        // Slot 6 is Helmet7, the last helmet in the panel table.
        helmet.DetailText(6) = &Text(s, "txtHelmet7Detail");
        helmet.imgNotifyPanel = helmetNotify = &Notify(s, "helmetNotify");
        auto& armor = s.CreateObject("ArmorShop").AddComponent<ArmorShopManager>();
        armor.BuyText(0) = armorBuy = &Text(s, "txtArmor1Buy");
        armor.DetailText(4) = &Text(s, "txtArmor5Detail");
        auto& boot = s.CreateObject("BootShop").AddComponent<BootShopManager>();
        boot.BuyText(0) = bootBuy = &Text(s, "txtBoot1Buy");
        boot.DetailText(2) = &Text(s, "txtBoot3Detail");
        auto& glove = s.CreateObject("GloveShop").AddComponent<GloveShopManager>();
        glove.BuyText(0) = gloveBuy = &Text(s, "txtGlove1Buy");
        glove.DetailText(0) = &Text(s, "txtGlove1Detail");
        auto& attack = s.CreateObject("AttackShop").AddComponent<AttackShopManager>();
        // Switched off here, so a test that finds it on knows that the shop did it.
        eng::GameObject& overlay = s.CreateObject("btnDisableAttack3");
        overlay.SetActive(false);
        attack.btnDisableAttack3 = attackOverlay = &overlay.AddComponent<eng::Button>();
        // This shop and the ability shop have a named field for each text in place of numbered
        // slots.
        attack.txtAttack3Detail = &Text(s, "txtAttack3Detail");
        attack.txtAttack6Detail = &Text(s, "txtAttack6Detail");
        attack.txtSkill1Detail = &Text(s, "txtSkill1Detail");
        attack.txtSpeedBoostDetail = &Text(s, "txtSpeedBoostDetail");
        attack.txtDefenseBoostDetail = &Text(s, "txtDefenseBoostDetail");
        attack.txtFinalDetail = &Text(s, "txtFinalDetail");
        attack.imgNotifyPanel = attackNotify = &Notify(s, "attackNotify");
        auto& ability = s.CreateObject("AbilityShop").AddComponent<AbilityShopManager>();
        ability.txtHealthLevel = abilityLevel = &Text(s, "txtHealthLevel");
        ability.txtHealthDetail = &Text(s, "txtHealthDetail");
        ability.txtSpeedDetail = &Text(s, "txtSpeedDetail");
        ability.imgNotifyPanel = abilityNotify = &Notify(s, "abilityNotify");
    }

    MenuManager& menu() const { return *kingdom.menu; }
    // Called as panel(&MenuManager::imgShop). The field is dereferenced unchecked, so it must be
    // one that the build has set.
    eng::GameObject& panel(eng::GameObject* MenuManager::*field) const { return *(menu().*field); }
    bool shown(eng::GameObject* MenuManager::*field) const { return panel(field).activeSelf(); }
    // Finds the object by its scene name and expects it to carry a Text. The result is a
    // reference, so copy it to compare the wording before and after a change.
    const std::string& text(const char* name) const {
        return scene.Get(name).GetComponent<eng::Text>()->text();
    }
    // Names of the menu's panels that are visible now.
    std::vector<std::string> ShownPanels() const {
        // Gives table order first, then imgTrophy and imgLevel, whatever order the panels were
        // opened in. With only imgSwords and imgShop on, the result is imgShop, imgSwords; with
        // everything hidden it is empty.
        std::vector<std::string> names;
        for (const PanelField& p : ShopPanels())
            if (shown(p.field)) names.push_back(p.name);
        if (menu().imgTrophy->activeSelf()) names.push_back("imgTrophy");
        if (menu().imgLevel->activeSelf()) names.push_back("imgLevel");
        return names;
    }
};

}  // namespace menutest
