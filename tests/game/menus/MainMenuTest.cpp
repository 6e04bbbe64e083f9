/*
 * Drives the menu by calling its button handlers directly and then reading which panels are shown,
 * which captions are filled and what was logged. Each test builds its own MenuScene and runs one
 * frame before pressing anything. The handlers pick a panel from a string, so the tests feed them
 * tables of arguments, including near misses that must open nothing. Panels and captions are named
 * through member pointers, which lets one loop cover many cards. Because state stays in the scene
 * between presses, the loops either rebuild the scene, reset the traces they check or count on the
 * panels left by the step before.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "game/level/HouseController.h"
#include "game/level/PlaceReceiver.h"
#include "tests/game/menus/MenuTestScene.h"

namespace {

using menutest::MenuScene;
using Strings = std::vector<std::string>;

TEST(MainMenuTest, TheBuildingsTriggerTellsTheMenuWhereTheKnightStands) {
    MenuScene m;
    // The menu is already the current receiver once the scene is built, before any frame has run.
    EXPECT_EQ(PlaceReceiver::Current, &m.menu());
    // Hidden by hand so that the check after the frame proves the first frame raises the cover,
    // not that it was merely built active.
    m.enterCover->SetActive(false);
    m.scene.Frame();
    EXPECT_TRUE(m.enterCover->activeSelf()) << "standing at no building, the enter button starts covered";

    // A house reports through the seam when something tagged "Player" walks in and out.
    eng::GameObject& house = m.scene.scene().CreateObject("Armory");
    house.AddComponent<HouseController>().place = "Shop";
    eng::GameObject& knight = m.scene.scene().CreateObject("Knight");
    knight.SetTag("Player");
    eng::BoxCollider2D& body = knight.AddComponent<eng::BoxCollider2D>(eng::Vec2{1, 1}, eng::Vec2{});
    // The house and the knight were created after the first frame, so they get a frame of their
    // own before the callbacks are called.
    m.scene.Frame();
    HouseController& hc = *house.GetComponent<HouseController>();
    // The callback is called by hand with the knight's collider, so the positions and sizes of the
    // two objects play no part here.
    hc.OnTriggerEnter2D(body);
    EXPECT_EQ(m.menu().place, "Shop");
    EXPECT_FALSE(m.enterCover->activeSelf());
    // Leaving empties the place and raises the cover within the call itself; no frame runs between
    // it and the checks.
    hc.OnTriggerExit2D(body);
    EXPECT_EQ(m.menu().place, "");
    EXPECT_TRUE(m.enterCover->activeSelf());
}

TEST(MainMenuTest, EnterOpensTheScreenOfThePlaceAndRefreshesIt) {
    struct Case {
        const char* place;
        const char* screen;
        // A predicate rather than a value, because each screen leaves a different trace of its
        // refresh: a caption, an overlay, a log line or a stage page.
        std::function<bool(MenuScene&)> refreshed;
    } const cases[] = {
        {"Pet", "imgPet", [](MenuScene& m) { return m.petBuy->text() == "BUY"; }},
        // The shop screen refreshes the sword page only.
        {"Shop", "imgShop",
         [](MenuScene& m) { return m.swordBuy->text() == "BUY" && m.helmetBuy->text().empty(); }},
        {"Skill", "imgSkill", [](MenuScene& m) { return m.attackOverlay->gameObject().activeSelf(); }},
        {"Trophy", "imgTrophy", [](MenuScene& m) { return m.log.Contains("in"); }},
        {"Battle", "imgLevel",
         [](MenuScene& m) {
             return m.text("txtStage") == "STAGE 1" && m.kingdom.levels->imgStage1->activeSelf();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // A new scene for each place: a panel or caption left by the previous case would otherwise
        // spoil the exact list below or fake a refresh.
        MenuScene m;
        m.scene.Frame();
        m.menu().EnterPlace(c.place);
        m.menu().OnButtonEnterPressed();
        // Comparing the whole list also fails when a second panel opens along with the right one.
        EXPECT_EQ(m.ShownPanels(), Strings{c.screen});
        EXPECT_TRUE(c.refreshed(m));
    }
}

// Places match by whole name and exact case: "battle" is not "Battle", and "Pets" is not "Pet".
TEST(MainMenuTest, EnterDoesNothingWhereThereIsNoBuilding) {
    for (const char* place : {"", "battle", "Pets", "Castle"}) {
        SCOPED_TRACE(place);
        MenuScene m;
        m.scene.Frame();
        // Written straight into the field, so the enter handler meets the odd name whatever
        // EnterPlace would do with it.
        m.menu().place = place;
        m.menu().OnButtonEnterPressed();
        EXPECT_EQ(m.ShownPanels(), Strings{});
        // An unknown place must not refresh a shop either, so the captions stay empty and the log
        // has no "in".
        EXPECT_TRUE(m.petBuy->text().empty() && m.swordBuy->text().empty());
        EXPECT_FALSE(m.log.Contains("in"));
    }
}

TEST(MainMenuTest, CloseButtonsCloseTheScreenTheyNameWhateverThePlace) {
    MenuScene m;
    m.scene.Frame();
    MenuManager& menu = m.menu();
    // Opening one screen leaves the others up, so after this loop all five are shown together.
    for (const char* place : {"Pet", "Shop", "Skill", "Trophy", "Battle"}) {
        menu.place = place;
        menu.OnButtonEnterPressed();
    }
    // The place stays "Shop" through all the steps. A close that followed the place instead of its
    // argument would fail at the first step, where "Trophy" must go and imgShop must stay.
    menu.place = "Shop";
    struct Step {
        const char* argument;
        // What remains after this step and all earlier ones, in the order ShownPanels gives.
        // "shop" in lower case closes nothing, so its list equals the one before it.
        Strings left;
    } const steps[] = {
        {"Trophy", {"imgPet", "imgShop", "imgSkill", "imgLevel"}},
        {"shop", {"imgPet", "imgShop", "imgSkill", "imgLevel"}},
        {"Pet", {"imgShop", "imgSkill", "imgLevel"}},
        {"Battle", {"imgShop", "imgSkill"}},
        {"Skill", {"imgShop"}},
        {"Shop", {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.argument);
        menu.OnButtonClosePanelPressed(s.argument);
        EXPECT_EQ(m.ShownPanels(), s.left);
    }
}

TEST(MainMenuTest, ClosingAScreenHidesItsDetailPanelsAndItsShopsMessage) {
    struct Case {
        const char* place;
        // Looked up through a function because the scene holding the object is built only inside
        // the loop.
        std::function<eng::GameObject*(MenuScene&)> notify;
        std::function<eng::GameObject*(MenuScene&)> untouched;  // another shop's message
    } const cases[] = {
        {"Pet", [](MenuScene& m) { return m.petNotify; }, [](MenuScene& m) { return m.swordNotify; }},
        // The armory's shops share one message, and so do the skill hall's pages.
        {"Shop", [](MenuScene& m) { return m.helmetNotify; }, [](MenuScene& m) { return m.petNotify; }},
        {"Skill", [](MenuScene& m) { return m.abilityNotify; }, [](MenuScene& m) { return m.swordNotify; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        MenuScene m;
        m.scene.Frame();
        // Every panel is raised directly through its field, without the open handlers, so anything
        // hidden afterwards was hidden by the single close call.
        for (const menutest::PanelField& p : menutest::ShopPanels()) (m.menu().*p.field)->SetActive(true);
        c.notify(m)->SetActive(true);
        c.untouched(m)->SetActive(true);
        m.menu().OnButtonClosePanelPressed(c.place);
        EXPECT_FALSE(c.notify(m)->activeSelf());
        EXPECT_TRUE(c.untouched(m)->activeSelf());
        // What stays up is only what belongs to the other two screens.
        for (const menutest::PanelField& p : menutest::ShopPanels()) {
            // rfind(prefix, 0) == 0 tests whether the name starts with the prefix. The skill
            // hall's detail panels share no prefix (imgAttack2Detail, imgSpeedBoostDetail), so
            // they are recognised as the details that belong to neither pets nor shop. For "Pet",
            // imgPet1Detail counts as its own and imgShopSword1Detail does not.
            const std::string name = p.name;
            const bool ownDetail = name.find("Detail") != std::string::npos &&
                                   ((std::string(c.place) == "Pet" && name.rfind("imgPet", 0) == 0) ||
                                    (std::string(c.place) == "Shop" && name.rfind("imgShop", 0) == 0) ||
                                    (std::string(c.place) == "Skill" && name.rfind("imgPet", 0) != 0 &&
                                     name.rfind("imgShop", 0) != 0));
            // The screen itself is "img" plus the place, such as imgPet; it has no "Detail" in its
            // name and needs this separate test.
            const bool screen = name == std::string("img") + c.place;
            EXPECT_EQ(m.shown(p.field), !(ownDetail || screen)) << name;
        }
    }
}

TEST(MainMenuTest, ShopCategoriesSwitchPageTabSizeAndRefreshTheirShop) {
    MenuScene m;
    m.scene.Frame();
    MenuManager& menu = m.menu();
    using F = eng::GameObject* MenuManager::*;
    // Page and tab are fields of the menu, while the caption is a field of the test scene, hence
    // the two kinds of member pointer.
    struct Category {
        const char* name;
        F page;
        F tab;
        eng::Text* MenuScene::*buy;
    } const categories[] = {
        {"Swords", &MenuManager::imgSwords, &MenuManager::imgShopSwordsCategory, &MenuScene::swordBuy},
        {"Helmets", &MenuManager::imgHelmets, &MenuManager::imgShopHelmetsCategory, &MenuScene::helmetBuy},
        {"Armors", &MenuManager::imgArmors, &MenuManager::imgShopArmorsCategory, &MenuScene::armorBuy},
        {"Boots", &MenuManager::imgBoots, &MenuManager::imgShopBootsCategory, &MenuScene::bootBuy},
        {"Gloves", &MenuManager::imgGloves, &MenuManager::imgShopGlovesCategory, &MenuScene::gloveBuy},
    };
    auto tabSize = [&](F tab) { return m.panel(tab).GetComponent<eng::RectTransform>()->sizeDelta(); };
    for (const Category& chosen : categories) {
        SCOPED_TRACE(chosen.name);
        // The message is raised and the caption emptied before each press, so both results below
        // must come from this press and not from an earlier round.
        m.swordNotify->SetActive(true);
        (m.*chosen.buy)->SetText("");
        menu.OnButtonShopCategoryPressed(chosen.name);
        EXPECT_FALSE(m.swordNotify->activeSelf());
        EXPECT_EQ((m.*chosen.buy)->text(), "BUY");
        for (const Category& c : categories) {
            // Both loops take references into the same array, so equal addresses mean the same
            // category.
            const bool on = &c == &chosen;
            EXPECT_EQ(m.shown(c.page), on) << c.name;
            const float size = on ? 180 : 150;
            EXPECT_EQ(tabSize(c.tab), (eng::Vec2{size, size})) << c.name;
        }
    }
    // An unknown category is not ignored as an unknown place is: it still lowers the message,
    // hides all five pages and shrinks every tab to 150.
    m.swordNotify->SetActive(true);
    menu.OnButtonShopCategoryPressed("swords");
    EXPECT_FALSE(m.swordNotify->activeSelf());
    for (const Category& c : categories) {
        EXPECT_FALSE(m.shown(c.page)) << c.name;
        EXPECT_EQ(tabSize(c.tab), (eng::Vec2{150, 150})) << c.name;
    }
}

TEST(MainMenuTest, SkillTabsResizeEachTimeAndRefreshTheirPage) {
    MenuScene m;
    m.scene.Frame();
    MenuManager& menu = m.menu();
    // Reads the width alone; the height of these tabs is not checked.
    auto tab = [&](eng::GameObject* MenuManager::*f) {
        return m.panel(f).GetComponent<eng::RectTransform>()->sizeDelta().x;
    };
    // Raised once, before the loop, so the check at the end covers all four presses together.
    m.attackNotify->SetActive(true);
    // "Abilities" comes twice to show that the sizes are set, not accumulated: the tab goes 180,
    // 150, then 180 again. "Pets" names no tab, so both pages are hidden and both tabs fall back
    // to 150 with font 38.
    struct Step {
        const char* name;
        bool skills, abilities;
        float skillsTab, abilitiesTab, skillsFont, abilitiesFont;
    } const steps[] = {
        {"Abilities", false, true, 150, 180, 38, 45},
        {"Skills", true, false, 180, 150, 45, 38},
        {"Abilities", false, true, 150, 180, 38, 45},
        {"Pets", false, false, 150, 150, 38, 38},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Both refresh traces are cleared before each press. The overlay comes back only for the
        // skills page and the level text only for the abilities page.
        m.abilityLevel->SetText("");
        m.attackOverlay->gameObject().SetActive(false);
        menu.OnButtonSkillCategoryPressed(s.name);
        EXPECT_EQ(m.shown(&MenuManager::imgSkills), s.skills);
        EXPECT_EQ(m.shown(&MenuManager::imgAbilities), s.abilities);
        EXPECT_EQ(tab(&MenuManager::imgSkillsCategory), s.skillsTab);
        EXPECT_EQ(tab(&MenuManager::imgAbilitiesCategory), s.abilitiesTab);
        EXPECT_EQ(menu.txtSkills->fontSize(), s.skillsFont);
        EXPECT_EQ(menu.txtAbilities->fontSize(), s.abilitiesFont);
        EXPECT_EQ(m.attackOverlay->gameObject().activeSelf(), s.skills) << "skills page refreshed";
        EXPECT_EQ(!m.abilityLevel->text().empty(), s.abilities) << "abilities page refreshed";
    }
    EXPECT_TRUE(m.attackNotify->activeSelf()) << "a tab change leaves the message alone";
}

// Each card's open and close buttons, with the arguments fixed on them and the panels they
// show, in the same order.
struct Family {
    // Used in failure messages, and by the last test to pick out the skill hall's families, so
    // renaming one here changes what that test opens.
    const char* name;
    void (MenuManager::*open)(const std::string&);
    void (MenuManager::*close)(const std::string&);
    Strings arguments;
    Strings panels;
};

// arguments[i] opens panels[i], so the two lists must have equal length; the loop is bounded by
// the arguments and would read past a shorter panel list. The numbers need not agree: "Sword2"
// opens imgShopSword1Detail, while "Helmet1" opens imgShopHelmet1Detail.
const Family kFamilies[] = {
    {"pets",
     &MenuManager::OnButtonBuyPetPresed,
     &MenuManager::OnButtonClosePetDetailPressed,
     {"Hecky", "Mouse", "Gecko", "Turty", "Gori", "Gori G"},
     {"imgPet1Detail", "imgPet2Detail", "imgPet3Detail", "imgPet4Detail", "imgPet5Detail", "imgPet6Detail"}},
    {"swords",
     &MenuManager::OnButtonBuySwordPressed,
     &MenuManager::OnButtonCloseSwordDetailPressed,
     {"Sword2", "Sword3", "Sword4", "Sword5", "Sword6", "Sword7", "Sword8"},
     {"imgShopSword1Detail", "imgShopSword2Detail", "imgShopSword3Detail", "imgShopSword4Detail",
      "imgShopSword5Detail", "imgShopSword6Detail", "imgShopSword7Detail"}},
    {"helmets",
     &MenuManager::OnButtonBuyHelmetPressed,
     &MenuManager::OnButtonCloseHelmetDetailPressed,
     {"Helmet1", "Helmet2", "Helmet3", "Helmet4", "Helmet5", "Helmet6", "Helmet7"},
     {"imgShopHelmet1Detail", "imgShopHelmet2Detail", "imgShopHelmet3Detail", "imgShopHelmet4Detail",
      "imgShopHelmet5Detail", "imgShopHelmet6Detail", "imgShopHelmet7Detail"}},
    {"armors",
     &MenuManager::OnButtonBuyArmorPressed,
     &MenuManager::OnButtonCloseArmorDetailPressed,
     {"Armor1", "Armor2", "Armor3", "Armor4", "Armor5"},
     {"imgShopArmor1Detail", "imgShopArmor2Detail", "imgShopArmor3Detail", "imgShopArmor4Detail",
      "imgShopArmor5Detail"}},
    {"boots",
     &MenuManager::OnButtonBuyBootPressed,
     &MenuManager::OnButtonCloseBootDetailPressed,
     {"Boot1", "Boot2", "Boot3", "Boot4", "Boot5"},
     {"imgShopBoot1Detail", "imgShopBoot2Detail", "imgShopBoot3Detail", "imgShopBoot4Detail",
      "imgShopBoot5Detail"}},
    {"gloves",
     &MenuManager::OnButtonBuyGlovePressed,
     &MenuManager::OnButtonCloseBootGlovePressed,
     {"Glove1", "Glove2", "Glove3", "Glove4", "Glove5"},
     {"imgShopGlove1Detail", "imgShopGlove2Detail", "imgShopGlove3Detail", "imgShopGlove4Detail",
      "imgShopGlove5Detail"}},
    {"attacks",
     &MenuManager::OnButtonAttackPressed,
     &MenuManager::OnButtonCloseAttackPressed,
     {"Attack2", "Attack3", "Attack4", "Attack5", "Attack6"},
     {"imgAttack2Detail", "imgAttack3Detail", "imgAttack4Detail", "imgAttack5Detail", "imgAttack6Detail"}},
    {"skills",
     &MenuManager::OnButtonSkillPressed,
     &MenuManager::OnButtonCloseSkillPressed,
     {"Skill1", "SpeedBoost", "Skill2", "DefenseBoost", "Skill3", "FinalSkill"},
     {"imgSkill1Detail", "imgSpeedBoostDetail", "imgSkill2Detail", "imgDefenseBoostDetail", "imgSkill3Detail",
      "imgFinalSkillDetail"}},
    {"abilities",
     &MenuManager::OnButtonAbilityPressed,
     &MenuManager::OnButtonCloseAbilityPressed,
     {"Health", "Energy", "Exp", "Attack", "Defense", "Speed"},
     {"imgHealthDetail", "imgEnergyDetail", "imgExpDetail", "imgAttackDetail", "imgDefenseDetail",
      "imgSpeedDetail"}},
};

TEST(MainMenuTest, EachCardOpensAndClosesItsOwnDetailPanel) {
    MenuScene m;
    m.scene.Frame();
    MenuManager& menu = m.menu();
    for (const Family& f : kFamilies) {
        for (std::size_t i = 0; i < f.arguments.size(); ++i) {
            SCOPED_TRACE(f.arguments[i]);
            (menu.*f.open)(f.arguments[i]);
            // Holds only because every earlier card was closed again, which the check after the
            // close confirms.
            EXPECT_EQ(m.ShownPanels(), Strings{f.panels[i]});
            (menu.*f.close)(f.arguments[i]);
            EXPECT_EQ(m.ShownPanels(), Strings{});
        }
        // Arguments off the table: the keys themselves, the starting sword, other casings.
        for (const char* stray : {"SWORD1", "Sword1", "GORIG", "GoriG", "hecky", "Attack1", "Skill4", ""}) {
            (menu.*f.open)(stray);
            // Every stray is tried on every family, so a prefix match would show up too: "Attack1"
            // must not open the abilities' "Attack" panel.
            EXPECT_EQ(m.ShownPanels(), Strings{}) << f.name << " " << stray;
        }
    }
}

TEST(MainMenuTest, OpeningADetailPanelAsksItsShopAboutTheRightKey) {
    struct Case {
        void (MenuManager::*open)(const std::string&);
        const char* argument;
        const char* detailText;  // the caption the shop fills for that key
    } const cases[] = {
        {&MenuManager::OnButtonBuyPetPresed, "Gori G", "txtPet6Detail"},
        {&MenuManager::OnButtonBuySwordPressed, "Sword2", "txtSword2Detail"},
        {&MenuManager::OnButtonBuySwordPressed, "Sword8", "txtSword8Detail"},
        {&MenuManager::OnButtonBuyHelmetPressed, "Helmet7", "txtHelmet7Detail"},
        {&MenuManager::OnButtonBuyArmorPressed, "Armor5", "txtArmor5Detail"},
        {&MenuManager::OnButtonBuyBootPressed, "Boot3", "txtBoot3Detail"},
        {&MenuManager::OnButtonBuyGlovePressed, "Glove1", "txtGlove1Detail"},
        {&MenuManager::OnButtonAttackPressed, "Attack3", "txtAttack3Detail"},
        {&MenuManager::OnButtonAttackPressed, "Attack6", "txtAttack6Detail"},
        {&MenuManager::OnButtonSkillPressed, "Skill1", "txtSkill1Detail"},
        {&MenuManager::OnButtonSkillPressed, "SpeedBoost", "txtSpeedBoostDetail"},
        {&MenuManager::OnButtonSkillPressed, "DefenseBoost", "txtDefenseBoostDetail"},
        {&MenuManager::OnButtonSkillPressed, "FinalSkill", "txtFinalDetail"},
        {&MenuManager::OnButtonAbilityPressed, "Health", "txtHealthDetail"},
        {&MenuManager::OnButtonAbilityPressed, "Speed", "txtSpeedDetail"},
    };
    MenuScene m;
    m.scene.Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        // One scene serves all the cases, so the caption must still be empty here; otherwise an
        // earlier press filled the wrong one and the check below would prove nothing. The
        // caption's number follows the argument, not the panel: "Sword2" fills txtSword2Detail.
        ASSERT_TRUE(m.text(c.detailText).empty());
        (m.menu().*c.open)(c.argument);
        EXPECT_FALSE(m.text(c.detailText).empty());
    }
    // The second combo attack is owned from the start: its panel asks no shop anything.
    m.menu().OnButtonAttackPressed("Attack2");
    EXPECT_TRUE(m.shown(&MenuManager::imgAttack2Detail));
}

TEST(MainMenuTest, ReopeningTheSkillScreenShowsNoStaleDetailPanel) {
    MenuScene m;
    m.scene.Frame();
    MenuManager& menu = m.menu();
    menu.EnterPlace("Skill");
    menu.OnButtonEnterPressed();
    for (const Family& f : kFamilies) {
        if (std::string(f.name) != "attacks" && std::string(f.name) != "skills" &&
            std::string(f.name) != "abilities")
            continue;
        // Opened without closing, so the detail panels pile up on the screen.
        for (const std::string& a : f.arguments) (menu.*f.open)(a);
    }
    // 1 screen + 5 attacks + 6 skills + 6 abilities = 18. An assertion, because the final check
    // would pass without meaning if the panels had never opened.
    ASSERT_EQ(m.ShownPanels().size(), 18u);  // the screen and its 17 detail panels
    menu.OnButtonClosePanelPressed("Skill");
    // No new EnterPlace is needed: closing the screen leaves the place at "Skill", as the knight
    // has not moved.
    menu.OnButtonEnterPressed();
    EXPECT_EQ(m.ShownPanels(), Strings{"imgSkill"});
}

}  // namespace
