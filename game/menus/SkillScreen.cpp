/*
 * Builds the skill hall as a tree of UI objects and wires it to the two shop components that run
 * it. Three constant tables describe the attacks, skills and abilities; their rows carry pointers
 * to members, so one loop per kind can fill the right fields of the shops and the menu. A press on
 * a card goes to the menu with the row's argument, while the buy button in a detail panel goes
 * straight to a shop. The shops are added first because the loops write into them. Pages, detail
 * panels and the message panel are then made in that order, so that later ones lie over earlier
 * ones.
 */
#include "game/menus/SkillScreen.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/AbilityShopManager.h"
#include "game/menus/AttackShopManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ShopTexts.h"
#include "game/profile/Constants.h"

namespace SkillScreen {
namespace {

using namespace ShopWidgets;

// A small card of the skill screen that opens its detail panel; returns the card.
eng::GameObject& SmallCard(eng::GameObject& page, const std::string& arg, Vec2 at, const std::string& icon,
                           std::string_view name, std::function<void()> open) {
    // The card itself is the button. The picture and the name plate are its children, so their
    // positions count from the card's centre and they move with it.
    eng::Button& card = Press(page, "card" + arg, at, kSmallCardSize, kPanels + "card", std::move(open));
    Picture(card.gameObject(), "picture", {0, 45}, {120, 120}, icon);
    NamePlate(card.gameObject(), {0, -50}, 184, name, 21);
    return card.gameObject();
}

// The locked cover over a card; a press still opens the card's detail, where it is bought.
eng::Button& LockCover(eng::GameObject& page, std::string name, Vec2 at, std::function<void()> open) {
    // Has the card's own size and is made after the card at the same spot, so it hides the card
    // and takes the press. That is why callers must give it the same click as the card beneath.
    return Press(page, std::move(name), at, kSmallCardSize, kPanels + "card-locked", std::move(open));
}

// One skill or boost: its texts and art, plus the members of Constants, the shop and the menu that
// belong to it.
struct SkillArt {
    // Goes to the menu's handlers and into object names, while `key` goes to the shop when buying.
    // The two spellings differ ("SpeedBoost" against "SPEED BOOST") and cannot be swapped.
    const char* argument;
    const char* key;
    const char* icon;
    const char* name;
    int Constants::*requiredLevel;
    // Null for a skill that gets no lock cover; the build loop then leaves the shop alone.
    eng::Button* AttackShopManager::*overlay;
    // One or two effect lines; a null second entry means the skill has a single line.
    eng::Text* AttackShopManager::*lines[2];
    eng::Text* AttackShopManager::*caption;
    eng::Text* AttackShopManager::*levelLine;
    eng::GameObject* MenuManager::*panel;
};

using ASM = AttackShopManager;
// The order of the rows is the order of the cards in the skill row, since row i takes grid
// position i.
const SkillArt kSkillArt[] = {
    {"Skill1",
     "SKILL1",
     "lightning",
     "Lightning",
     &Constants::SKILL1_REQUIRED_LEVEL,
     nullptr,
     {&ASM::txtSkill1Ability1, nullptr},
     &ASM::txtSkill1Detail,
     &ASM::txtSkill1Level,
     &MenuManager::imgSkill1Detail},
    {"SpeedBoost",
     "SPEED BOOST",
     "speedboost",
     "Speed Boost",
     &Constants::SPEED_BOOST_REQUIRED_LEVEL,
     &ASM::btnDisableSpeedBoost,
     {&ASM::txtSpeedBoostAbility1, nullptr},
     &ASM::txtSpeedBoostDetail,
     &ASM::txtSpeedBoostLevel,
     &MenuManager::imgSpeedBoostDetail},
    {"Skill2",
     "SKILL2",
     "icespell",
     "Ice Spell",
     &Constants::SKILL2_REQUIRED_LEVEL,
     &ASM::btnDisableSkill2,
     {&ASM::txtSkill2Ability1, &ASM::txtSkill2Ability2},
     &ASM::txtSkill2Detail,
     &ASM::txtSkill2Level,
     &MenuManager::imgSkill2Detail},
    {"DefenseBoost",
     "DEFENSE BOOST",
     "defenseboost",
     "Defense Boost",
     &Constants::DEFENSE_BOOST_REQUIRED_LEVEL,
     &ASM::btnDisableDefenseBoost,
     {&ASM::txtDefenseBoostAbility1, nullptr},
     &ASM::txtDefenseBoostDetail,
     &ASM::txtDefenseBoostLevel,
     &MenuManager::imgDefenseBoostDetail},
    {"Skill3",
     "SKILL3",
     "tornado",
     "Tornado",
     &Constants::SKILL3_REQUIRED_LEVEL,
     &ASM::btnDisableSkill3,
     {&ASM::txtSkill3Ability1, &ASM::txtSkill3Ability2},
     &ASM::txtSkill3Detail,
     &ASM::txtSkill3Level,
     &MenuManager::imgSkill3Detail},
    {"FinalSkill",
     "FINAL",
     "final",
     "Fire Storm",
     &Constants::FINAL_REQUIRED_LEVEL,
     &ASM::btnDisableFinal,
     {&ASM::txtFinalAbility1, &ASM::txtFinalAbility2},
     &ASM::txtFinalDetail,
     &ASM::txtFinalLevel,
     &MenuManager::imgFinalSkillDetail},
};

// One combo attack. `number` yields the rest of its names: 3 gives the argument "Attack3", the key
// "ATTACK3" and the icon "combo3".
struct AttackArt {
    int number;
    const char* name;
    eng::Button* AttackShopManager::*overlay;
    // Null marks an attack that has no buy action; its caption is then written once during the
    // build and not handed to the shop.
    eng::Text* AttackShopManager::*caption;
    eng::GameObject* MenuManager::*panel;
};
// Numbers start at 2, so the row index is not the attack number: row 0 is attack 2.
const AttackArt kAttackArt[] = {
    {2, "Slash Up", nullptr, nullptr, &MenuManager::imgAttack2Detail},
    {3, "Stab", &ASM::btnDisableAttack3, &ASM::txtAttack3Detail, &MenuManager::imgAttack3Detail},
    {4, "Triple Stabs", &ASM::btnDisableAttack4, &ASM::txtAttack4Detail, &MenuManager::imgAttack4Detail},
    {5, "2 Hands Slash", &ASM::btnDisableAttack5, &ASM::txtAttack5Detail, &MenuManager::imgAttack5Detail},
    {6, "Boom", &ASM::btnDisableAttack6, &ASM::txtAttack6Detail, &MenuManager::imgAttack6Detail},
};

// One trainable ability. Unlike the other two tables, every pointer here is set in all rows, so
// the loops use them without a null test.
struct AbilityArt {
    const char* argument;
    const char* key;
    const char* icon;
    const char* name;
    const char* does;
    eng::Text* AbilityShopManager::*level;
    eng::Image* AbilityShopManager::*bar;
    eng::Text* AbilityShopManager::*detail;
    eng::Text* AbilityShopManager::*buy;
    eng::GameObject* MenuManager::*panel;
};
using AbSM = AbilityShopManager;
const AbilityArt kAbilityArt[] = {
    {"Health", "HEALTH", "heart", "Health", "More health, and it comes back faster.", &AbSM::txtHealthLevel,
     &AbSM::imgHealthBar, &AbSM::txtHealthDetail, &AbSM::txtHealthBuy, &MenuManager::imgHealthDetail},
    {"Energy", "ENERGY", "energy", "Energy", "More energy for skills, and it comes back faster.",
     &AbSM::txtEnergyLevel, &AbSM::imgEnergyBar, &AbSM::txtEnergyDetail, &AbSM::txtEnergyBuy,
     &MenuManager::imgEnergyDetail},
    {"Exp", "EXP", "exp", "Experience", "More experience from every foe.", &AbSM::txtExpLevel,
     &AbSM::imgExpBar, &AbSM::txtExpDetail, &AbSM::txtExpBuy, &MenuManager::imgExpDetail},
    {"Attack", "ATTACK", "attack", "Attack", "Harder sword blows.", &AbSM::txtAttackLevel,
     &AbSM::imgAttackBar, &AbSM::txtAttackDetail, &AbSM::txtAttackBuy, &MenuManager::imgAttackDetail},
    {"Defense", "DEFENSE", "defense", "Defense", "Takes less from every blow.", &AbSM::txtDefenseLevel,
     &AbSM::imgDefenseBar, &AbSM::txtDefenseDetail, &AbSM::txtDefenseBuy, &MenuManager::imgDefenseDetail},
    {"Speed", "SPEED", "speed", "Speed", "Runs faster.", &AbSM::txtSpeedLevel, &AbSM::imgSpeedBar,
     &AbSM::txtSpeedDetail, &AbSM::txtSpeedBuy, &MenuManager::imgSpeedDetail},
};

}  // namespace

// `c` is read during the build and no callback keeps it, so later changes to it do not reach the
// texts made here. `menu` may be null: the screen and both shops are still wired, and just the
// menu's own fields are skipped.
Screen Build(eng::GameObject& shops, eng::GameObject& canvas, const Constants& c, MenuManager* menu) {
    Screen screen;
    auto& attacks = shops.AddComponent<AttackShopManager>();
    auto& abilities = shops.AddComponent<AbilityShopManager>();
    screen = MakeScreen(canvas, "imgSkill", "SKILL HALL", "Skill");
    eng::GameObject& panel = *screen.panel;

    // Tabs down the left side, their captions under them.
    eng::GameObject& skillsTab = MakeTab(panel, "imgSkillsCategory", {-615, 170}, true, kIcons + "skillbook",
                                         Menu(&MenuManager::OnButtonSkillCategoryPressed, "Skills"));
    eng::GameObject& abilitiesTab =
        MakeTab(panel, "imgAbilitiesCategory", {-615, -150}, false, kIcons + "heart",
                Menu(&MenuManager::OnButtonSkillCategoryPressed, "Abilities"));
    // The chosen caption size goes with the tab made as chosen above; both must match the page
    // left visible at the end of the page setup.
    eng::Text& txtSkills =
        Ink(panel, "txtSkills", {-615, 45}, {260, 60}, "Skills", MenuManager::kChosenCaptionSize);
    eng::Text& txtAbilities =
        Ink(panel, "txtAbilities", {-615, -275}, {260, 60}, "Abilities", MenuManager::kCaptionSize);
    txtSkills.SetFontStyle(eng::FontStyle::Bold);
    txtAbilities.SetFontStyle(eng::FontStyle::Bold);

    // The skills page: the combo row above, the skill chain below.
    eng::GameObject& skillsPage = eng::CreateUiObject(panel, "imgSkills").gameObject();
    Ink(skillsPage, "comboTitle", {90, 300}, {900, 50}, "Combo attacks", 34)
        .SetFontStyle(eng::FontStyle::Bold);
    Ink(skillsPage, "skillTitle", {90, -30}, {900, 50}, "Skills and boosts", 34)
        .SetFontStyle(eng::FontStyle::Bold);
    // Five cards fit in one row, so the row step of 0 has no effect. With a step of 205 around x =
    // 90, the outer centres lie 2 x 205 = 410 to either side, at -320 and 500.
    const auto attackAt = Grid(5, 5, kSmallCardStep, 0, {90, 145});
    const auto skillAt = Grid(6, 6, kSmallCardStep, 0, {90, -195});
    // The 5 must agree with the count given to Grid and with the rows of kAttackArt. The detail
    // loop further down walks the table itself and needs no such number.
    for (std::size_t i = 0; i < 5; ++i) {
        const AttackArt& a = kAttackArt[i];
        const std::string arg = "Attack" + std::to_string(a.number);
        SmallCard(skillsPage, arg, attackAt[i], kIcons + "combo" + std::to_string(a.number), a.name,
                  Menu(&MenuManager::OnButtonAttackPressed, arg));
        // `.*` binds more loosely than `.`, so this reads the member pointer from the row first
        // and then applies it to the shop. The stored cover is how the shop reaches it later.
        if (a.overlay)
            attacks.*a.overlay = &LockCover(skillsPage, "btnDisable" + arg, attackAt[i],
                                            Menu(&MenuManager::OnButtonAttackPressed, arg));
    }
    for (std::size_t i = 0; i < 6; ++i) {
        const SkillArt& k = kSkillArt[i];
        SmallCard(skillsPage, k.argument, skillAt[i], kIcons + k.icon, k.name,
                  Menu(&MenuManager::OnButtonSkillPressed, k.argument));
        if (k.overlay)
            attacks.*k.overlay = &LockCover(skillsPage, std::string("btnDisable") + k.argument, skillAt[i],
                                            Menu(&MenuManager::OnButtonSkillPressed, k.argument));
    }

    // The abilities page: six cards with their level and bar.
    eng::GameObject& abilitiesPage = eng::CreateUiObject(panel, "imgAbilities").gameObject();
    Ink(abilitiesPage, "title", {90, 250}, {900, 50}, "Train the knight", 34)
        .SetFontStyle(eng::FontStyle::Bold);
    // Three to a row gives two rows 300 apart around y = -60, so their centres are at 90 and -210.
    const auto abilityAt = Grid(6, 3, 300, 300, {90, -60});
    for (std::size_t i = 0; i < 6; ++i) {
        const AbilityArt& a = kAbilityArt[i];
        eng::Button& card = Press(abilitiesPage, std::string("card") + a.argument, abilityAt[i], {270, 270},
                                  kPanels + "card", Menu(&MenuManager::OnButtonAbilityPressed, a.argument));
        eng::GameObject& g = card.gameObject();
        Picture(g, "picture", {0, 60}, {120, 120}, kIcons + a.icon);
        NamePlate(g, {0, -22}, 220, a.name, 26);
        // "0/10" is the text until something sets the real level. The parentheses on the following
        // line are needed because `->` binds tighter than `.*`.
        abilities.*a.level = &Ink(g, "txtLevel", {0, -68}, {220, 40}, "0/10", 30);
        (abilities.*a.level)->SetFontStyle(eng::FontStyle::Bold);
        eng::Image& frame = eng::CreateImage(g, "barFrame", At({0, -104}, {220, 26}), eng::Color::White(),
                                             Art("Graphic/UI/HUD/bar-frame"));
        // The frame and the fill lie over the card's button; as raycast targets they would take
        // presses meant for it.
        frame.SetRaycastTarget(false);
        eng::Image& fill = eng::CreateImage(frame.gameObject(), "bar", At({0, 0}, {200, 14}),
                                            eng::Color::White(), Art("Graphic/UI/HUD/bar-fill-exp"));
        fill.SetRaycastTarget(false);
        // The filled type lets the bar show part of its picture, starting from the left edge,
        // without resizing it. It is 200 wide in a 220 frame, which leaves 10 units at either end.
        fill.SetType(eng::Image::Type::Filled);
        fill.SetFilled(eng::FillMethod::Horizontal, static_cast<int>(eng::FillOrigin::Left), true, 0);
        abilities.*a.bar = &fill;
    }
    // Hidden after it is filled, so the screen starts on the skills page, in step with the chosen
    // tab.
    abilitiesPage.SetActive(false);

    // Every detail panel above both pages.
    eng::GameObject& layer = eng::CreateUiObject(panel, "details").gameObject();
    // Pairs a menu field with the panel meant for it. They are gathered here and stored at the
    // end, so the three loops need not ask whether there is a menu.
    std::vector<std::pair<eng::GameObject * MenuManager::*, eng::GameObject*>> panels;
    for (const AttackArt& a : kAttackArt) {
        const std::string arg = "Attack" + std::to_string(a.number);
        const std::string key = "ATTACK" + std::to_string(a.number);
        AttackShopManager* shop = &attacks;
        // A local takes the caption from MakeDetail because a row without a caption member has no
        // shop field to point at.
        eng::Text* caption = nullptr;
        std::function<void()> buy;
        // Captures the shop pointer and a copy of the key, as the locals are gone when the button
        // is pressed. The component must therefore outlive the button. For attack 2 `buy` stays an
        // empty function.
        if (a.caption) buy = [shop, key] { shop->OnButtonBuyPressed(key); };
        eng::GameObject& d =
            MakeDetail(layer, "detail" + arg, kIcons + "combo" + std::to_string(a.number), a.name,
                       "Combo strike " + std::to_string(a.number) + "\n" +
                           NeedsLevel(Constants::Lookup(c.ATTACKS_REQUIRED_LEVEL, key)),
                       std::move(buy), Menu(&MenuManager::OnButtonCloseAttackPressed, arg), &caption);
        if (a.caption)
            attacks.*a.caption = caption;
        else
            ShopTexts::Set(caption, "UNLOCKED", ShopTexts::kEquippedGreen);  // owned from the start
        panels.push_back({a.panel, &d});
    }
    for (const SkillArt& k : kSkillArt) {
        AttackShopManager* shop = &attacks;
        const std::string key = k.key;
        // The last argument is the address of the shop's own field, so MakeDetail fills it
        // directly. This works without a local because every skill row names a caption.
        eng::GameObject& d = MakeDetail(
            layer, std::string("detail") + k.argument, kIcons + k.icon, k.name, "",
            [shop, key] { shop->OnButtonBuySkillPressed(key); },
            Menu(&MenuManager::OnButtonCloseSkillPressed, k.argument), &(attacks.*k.caption));
        // The effect lines and the level line replace the description.
        if (eng::GameObject* description = d.FindChild("description")) description->SetActive(false);
        // The lines are 55 apart: the first at y = 110, the second at 55. They start empty, and
        // the shop holds the pointers through which they get their text.
        for (std::size_t l = 0; l < 2; ++l)
            if (k.lines[l])
                attacks.*k.lines[l] =
                    &Ink(d, "ability" + std::to_string(l + 1), {170, 110 - 55.0f * l}, {500, 50}, "", 30);
        attacks.*k.levelLine = &Ink(d, "level", {-230, -175}, {260, 90}, "", 30);
        // The required level is read through the row's member pointer and fixed into the text now;
        // no pointer to this label is kept.
        Ink(d, "needs", {170, -60}, {480, 44}, NeedsLevel(c.*k.requiredLevel), 28);
        panels.push_back({k.panel, &d});
    }
    for (const AbilityArt& a : kAbilityArt) {
        AbilityShopManager* shop = &abilities;
        const std::string key = a.key;
        eng::Text* caption = nullptr;
        eng::GameObject& d = MakeDetail(
            layer, std::string("detail") + a.argument, kIcons + a.icon, a.name, a.does,
            [shop, key] { shop->OnButtonBuyPressed(key); },
            Menu(&MenuManager::OnButtonCloseAbilityPressed, a.argument), &caption);
        abilities.*a.buy = caption;
        abilities.*a.detail = &Ink(d, "txtDetail", {170, -60}, {480, 50}, "", 32);
        panels.push_back({a.panel, &d});
    }
    // Made after the detail layer so that a message can cover an open detail. Both shops share
    // this panel, so one close handler serves either; the instance is looked up at the press and
    // skipped if null.
    Notice notice = MakeNotice(panel, [] {
        if (AttackShopManager::Instance) AttackShopManager::Instance->OnButtonCloseNotifyPressed();
    });
    // Both shops point at the same counter, panel and text, so whichever writes last decides what
    // is shown.
    attacks.txtCoins = abilities.txtCoins = screen.coins;
    attacks.imgNotifyPanel = abilities.imgNotifyPanel = notice.panel;
    attacks.txtNotify = abilities.txtNotify = notice.text;

    if (auto* scope = screen.root->GetComponent<eng::FocusScope>()) {
        scope->tabs = {skillsTab.GetComponent<eng::Button>(), abilitiesTab.GetComponent<eng::Button>()};
        // The lambda copies this array of two pointers, so it stays usable after the function
        // returns. The order must match `tabs` above: 0 is skills, 1 is abilities, and -1 means
        // neither page is active.
        eng::GameObject* pages[] = {&skillsPage, &abilitiesPage};
        scope->chosenTab = [pages] { return pages[0]->activeSelf() ? 0 : pages[1]->activeSelf() ? 1 : -1; };
    }

    if (!menu) return screen;
    menu->imgSkill = screen.root;
    menu->imgSkillsCategory = &skillsTab;
    menu->imgAbilitiesCategory = &abilitiesTab;
    menu->txtSkills = &txtSkills;
    menu->txtAbilities = &txtAbilities;
    menu->imgSkills = &skillsPage;
    menu->imgAbilities = &abilitiesPage;
    // `field` says which menu member to set and `object` is the panel for it, so the menu can show
    // and hide the panels by its own names.
    for (auto& [field, object] : panels) menu->*field = object;
    return screen;
}

}  // namespace SkillScreen
