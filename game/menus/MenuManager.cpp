/*
 * Keeps track of which building the knight stands at and opens, closes and switches the kingdom's
 * screens. EnterPlace and LeavePlace set the place, and OnButtonEnterPressed turns it into a
 * screen and refreshes what is on it. Item cards and shop categories are driven by constant tables
 * that tie a button's string to a panel member and a shop, so most handlers are a single lookup.
 * Prices and ownership stay out of this class: it reaches the shops through MenuShops.
 */
#include "game/menus/MenuManager.h"

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuShops.h"
#include "game/menus/ShopTexts.h"
#include "game/menus/TrophiesManager.h"
#include "game/menus/UILevelsManager.h"

MenuManager* MenuManager::Instance = nullptr;

namespace {

using Panel = eng::GameObject* MenuManager::*;
using ShopTexts::Show;

// Tabs are square, so one number sets both sides. A missing tab, or one without a RectTransform,
// is left alone.
void SetTabSize(eng::GameObject* tab, float size) {
    if (!tab) return;
    if (auto* rt = tab->GetComponent<eng::RectTransform>()) rt->SetSizeDelta({size, size});
}

void SetCaptionSize(eng::Text* caption, float size) {
    if (caption) caption->SetFontSize(size);
}

// One item card: the argument on its buttons, its detail panel and the key its shop knows it
// by (empty: fixed content, no shop refresh).
struct Detail {
    // Must equal the string the card's buttons pass, letter for letter, as the lookup compares
    // exactly.
    std::string_view argument;
    // A pointer to member, not to an object: the tables can be constexpr and are resolved against
    // the manager at the time of the call.
    Panel panel;
    std::string_view key;
};

// The argument and the key are separate strings and can differ by more than case: "Gori G" on the
// button is "GORIG" to the shop.
constexpr Detail kPetDetails[] = {
    {"Hecky", &MenuManager::imgPet1Detail, "HECKY"}, {"Mouse", &MenuManager::imgPet2Detail, "MOUSE"},
    {"Gecko", &MenuManager::imgPet3Detail, "GECKO"}, {"Turty", &MenuManager::imgPet4Detail, "TURTY"},
    {"Gori", &MenuManager::imgPet5Detail, "GORI"},   {"Gori G", &MenuManager::imgPet6Detail, "GORIG"},
};
// Sword numbers and panel numbers are one apart: "Sword2" belongs to imgShopSword1Detail, up to
// "Sword8" with imgShopSword7Detail. In the helmet, armor, boot and glove tables they agree.
constexpr Detail kSwordDetails[] = {
    {"Sword2", &MenuManager::imgShopSword1Detail, "SWORD2"},
    {"Sword3", &MenuManager::imgShopSword2Detail, "SWORD3"},
    {"Sword4", &MenuManager::imgShopSword3Detail, "SWORD4"},
    {"Sword5", &MenuManager::imgShopSword4Detail, "SWORD5"},
    {"Sword6", &MenuManager::imgShopSword5Detail, "SWORD6"},
    {"Sword7", &MenuManager::imgShopSword6Detail, "SWORD7"},
    {"Sword8", &MenuManager::imgShopSword7Detail, "SWORD8"},
};
constexpr Detail kHelmetDetails[] = {
    {"Helmet1", &MenuManager::imgShopHelmet1Detail, "HELMET1"},
    {"Helmet2", &MenuManager::imgShopHelmet2Detail, "HELMET2"},
    {"Helmet3", &MenuManager::imgShopHelmet3Detail, "HELMET3"},
    {"Helmet4", &MenuManager::imgShopHelmet4Detail, "HELMET4"},
    {"Helmet5", &MenuManager::imgShopHelmet5Detail, "HELMET5"},
    {"Helmet6", &MenuManager::imgShopHelmet6Detail, "HELMET6"},
    {"Helmet7", &MenuManager::imgShopHelmet7Detail, "HELMET7"},
};
constexpr Detail kArmorDetails[] = {
    {"Armor1", &MenuManager::imgShopArmor1Detail, "ARMOR1"},
    {"Armor2", &MenuManager::imgShopArmor2Detail, "ARMOR2"},
    {"Armor3", &MenuManager::imgShopArmor3Detail, "ARMOR3"},
    {"Armor4", &MenuManager::imgShopArmor4Detail, "ARMOR4"},
    {"Armor5", &MenuManager::imgShopArmor5Detail, "ARMOR5"},
};
constexpr Detail kBootDetails[] = {
    {"Boot1", &MenuManager::imgShopBoot1Detail, "BOOT1"},
    {"Boot2", &MenuManager::imgShopBoot2Detail, "BOOT2"},
    {"Boot3", &MenuManager::imgShopBoot3Detail, "BOOT3"},
    {"Boot4", &MenuManager::imgShopBoot4Detail, "BOOT4"},
    {"Boot5", &MenuManager::imgShopBoot5Detail, "BOOT5"},
};
constexpr Detail kGloveDetails[] = {
    {"Glove1", &MenuManager::imgShopGlove1Detail, "GLOVE1"},
    {"Glove2", &MenuManager::imgShopGlove2Detail, "GLOVE2"},
    {"Glove3", &MenuManager::imgShopGlove3Detail, "GLOVE3"},
    {"Glove4", &MenuManager::imgShopGlove4Detail, "GLOVE4"},
    {"Glove5", &MenuManager::imgShopGlove5Detail, "GLOVE5"},
};
// The second combo attack is owned from the start: its panel is fixed content.
constexpr Detail kAttackDetails[] = {
    {"Attack2", &MenuManager::imgAttack2Detail, ""},
    {"Attack3", &MenuManager::imgAttack3Detail, "ATTACK3"},
    {"Attack4", &MenuManager::imgAttack4Detail, "ATTACK4"},
    {"Attack5", &MenuManager::imgAttack5Detail, "ATTACK5"},
    {"Attack6", &MenuManager::imgAttack6Detail, "ATTACK6"},
};
// The keys do not follow the arguments here: "SpeedBoost" needs a space in its key, and
// "FinalSkill" is just "FINAL".
constexpr Detail kSkillDetails[] = {
    {"Skill1", &MenuManager::imgSkill1Detail, "SKILL1"},
    {"SpeedBoost", &MenuManager::imgSpeedBoostDetail, "SPEED BOOST"},
    {"Skill2", &MenuManager::imgSkill2Detail, "SKILL2"},
    {"DefenseBoost", &MenuManager::imgDefenseBoostDetail, "DEFENSE BOOST"},
    {"Skill3", &MenuManager::imgSkill3Detail, "SKILL3"},
    {"FinalSkill", &MenuManager::imgFinalSkillDetail, "FINAL"},
};
constexpr Detail kAbilityDetails[] = {
    {"Health", &MenuManager::imgHealthDetail, "HEALTH"},
    {"Energy", &MenuManager::imgEnergyDetail, "ENERGY"},
    {"Exp", &MenuManager::imgExpDetail, "EXP"},
    {"Attack", &MenuManager::imgAttackDetail, "ATTACK"},
    {"Defense", &MenuManager::imgDefenseDetail, "DEFENSE"},
    {"Speed", &MenuManager::imgSpeedDetail, "SPEED"},
};

// N is deduced from the table, so tables of any length share one search. No match gives nullptr,
// which the callers treat as nothing to do.
template <std::size_t N>
const Detail* FindDetail(const Detail (&table)[N], std::string_view argument) {
    for (const Detail& d : table)
        if (d.argument == argument) return &d;
    return nullptr;
}

// Shows the panel, then has the shop fill in its button. "Sword3" shows imgShopSword2Detail and
// calls ShowDetail with "SWORD3" on the sword shop. An unknown argument opens nothing, and a card
// with an empty key skips the shop.
template <std::size_t N>
void OpenDetail(MenuManager& m, const Detail (&table)[N], MenuShop shop, std::string_view argument) {
    const Detail* d = FindDetail(table, argument);
    if (!d) return;
    Show(m.*(d->panel), true);
    if (!d->key.empty()) MenuShops::ShowDetail(shop, std::string(d->key));
}

template <std::size_t N>
void CloseDetail(MenuManager& m, const Detail (&table)[N], std::string_view argument) {
    if (const Detail* d = FindDetail(table, argument)) Show(m.*(d->panel), false);
}

// Hides every panel of a table without asking which is open, so the class need not remember it.
template <std::size_t N>
void HideAll(MenuManager& m, const Detail (&table)[N]) {
    for (const Detail& d : table) Show(m.*(d.panel), false);
}

// A shop page with its tab, the name its category button passes and its shop.
struct Category {
    // The string OnButtonShopCategoryPressed compares with; a new category needs a row here.
    std::string_view name;
    Panel page;
    Panel tab;
    MenuShop shop;
};
constexpr Category kShopCategories[] = {
    {"Swords", &MenuManager::imgSwords, &MenuManager::imgShopSwordsCategory, MenuShop::Sword},
    {"Helmets", &MenuManager::imgHelmets, &MenuManager::imgShopHelmetsCategory, MenuShop::Helmet},
    {"Armors", &MenuManager::imgArmors, &MenuManager::imgShopArmorsCategory, MenuShop::Armor},
    {"Boots", &MenuManager::imgBoots, &MenuManager::imgShopBootsCategory, MenuShop::Boot},
    {"Gloves", &MenuManager::imgGloves, &MenuManager::imgShopGlovesCategory, MenuShop::Glove},
};

}  // namespace

MenuManager::~MenuManager() {
    // If another manager has run Awake since, Instance is already its own and must stay.
    if (Instance == this) Instance = nullptr;
}

void MenuManager::Awake() {
    Instance = this;
    PlaceReceiver::Current = this;
}

// The knight starts between buildings, so the enter button starts covered; a building's
// trigger takes the cover off as soon as he stands at it.
void MenuManager::Start() { Show(btnDisable, place.empty()); }

// Only one place is held at a time: entering another replaces it. The string must be one of those
// OnButtonEnterPressed knows for the button to open anything.
void MenuManager::EnterPlace(const std::string& where) {
    place = where;
    Show(btnDisable, false);
}

// Clears the place whichever building it was. DoorPrompt reads the same string, so its prompt goes
// too.
void MenuManager::LeavePlace() {
    place.clear();
    Show(btnDisable, true);
}

// Each screen is shown before its contents are refreshed. "Shop" refreshes the sword shop and
// "Skill" the attack shop. An empty or unknown place matches no branch, and without a trophy or
// level manager the screen still opens, only unrefreshed.
void MenuManager::OnButtonEnterPressed() {
    if (place == "Pet") {
        Show(imgPet, true);
        MenuShops::OpenShop(MenuShop::Pet);
    } else if (place == "Shop") {
        Show(imgShop, true);
        MenuShops::OpenShop(MenuShop::Sword);
    } else if (place == "Skill") {
        Show(imgSkill, true);
        MenuShops::OpenShop(MenuShop::Attack);
    } else if (place == "Trophy") {
        Show(imgTrophy, true);
        if (TrophiesManager::Instance) TrophiesManager::Instance->OpenTrophy();
    } else if (place == "Battle") {
        Show(imgLevel, true);
        if (UILevelsManager::Instance) UILevelsManager::Instance->OpenLevels();
    }
}

// Uses the same five names as the enter and close handlers, so a new building has to be added to
// all three. Any other name gives nullptr.
eng::GameObject* MenuManager::ScreenOf(std::string_view where) const {
    if (where == "Pet") return imgPet;
    if (where == "Shop") return imgShop;
    if (where == "Skill") return imgSkill;
    if (where == "Trophy") return imgTrophy;
    if (where == "Battle") return imgLevel;
    return nullptr;
}

// The trophy and battle screens have no detail tables here, so hiding the screen is enough. The
// other three need their own close methods.
void MenuManager::OnButtonClosePanelPressed(const std::string& which) {
    if (which == "Pet")
        ClosePet();
    else if (which == "Shop")
        CloseShop();
    else if (which == "Skill")
        CloseSkill();
    else if (which == "Trophy")
        Show(imgTrophy, false);
    else if (which == "Battle")
        Show(imgLevel, false);
}

// Detail panels have active flags of their own: hiding imgPet alone would leave an open one marked
// active for the next visit.
void MenuManager::ClosePet() {
    HideAll(*this, kPetDetails);
    MenuShops::CloseNotifyPanel(MenuShop::Pet);
    Show(imgPet, false);
}

// Goes through all five tables, since a detail panel may be open in any category. The notify panel
// is closed through the sword shop for the whole screen.
void MenuManager::CloseShop() {
    HideAll(*this, kSwordDetails);
    HideAll(*this, kHelmetDetails);
    HideAll(*this, kArmorDetails);
    HideAll(*this, kBootDetails);
    HideAll(*this, kGloveDetails);
    MenuShops::CloseNotifyPanel(MenuShop::Sword);
    Show(imgShop, false);
}

// Attacks, skills and abilities share this screen, so all three tables are cleared, and the attack
// shop's notify panel is closed.
void MenuManager::CloseSkill() {
    HideAll(*this, kAttackDetails);
    HideAll(*this, kSkillDetails);
    HideAll(*this, kAbilityDetails);
    MenuShops::CloseNotifyPanel(MenuShop::Attack);
    Show(imgSkill, false);
}

// Resets every page and tab first and then raises the chosen one, so the previous choice need not
// be known. "Boots" ends with only imgBoots shown, its tab at kChosenTabSize and the boot shop
// refreshed. A name not in the table leaves all five pages hidden.
void MenuManager::OnButtonShopCategoryPressed(const std::string& categoryName) {
    for (const Category& c : kShopCategories) {
        Show(this->*(c.page), false);
        SetTabSize(this->*(c.tab), kTabSize);
    }
    // Closed before the new page opens, so a notice about the last category does not stay over it.
    MenuShops::CloseNotifyPanel(MenuShop::Sword);
    for (const Category& c : kShopCategories) {
        if (c.name != categoryName) continue;
        Show(this->*(c.page), true);
        SetTabSize(this->*(c.tab), kChosenTabSize);
        MenuShops::OpenShop(c.shop);
    }
}

// The same reset and choice for two pages, with the captions resized too. "Skills" refreshes the
// attack shop and "Abilities" the ability shop; any other name leaves both pages hidden.
void MenuManager::OnButtonSkillCategoryPressed(const std::string& name) {
    Show(imgSkills, false);
    Show(imgAbilities, false);
    SetTabSize(imgSkillsCategory, kTabSize);
    SetTabSize(imgAbilitiesCategory, kTabSize);
    SetCaptionSize(txtSkills, kCaptionSize);
    SetCaptionSize(txtAbilities, kCaptionSize);
    if (name == "Skills") {
        Show(imgSkills, true);
        SetTabSize(imgSkillsCategory, kChosenTabSize);
        SetCaptionSize(txtSkills, kChosenCaptionSize);
        MenuShops::OpenShop(MenuShop::Attack);
    } else if (name == "Abilities") {
        Show(imgAbilities, true);
        SetTabSize(imgAbilitiesCategory, kChosenTabSize);
        SetCaptionSize(txtAbilities, kChosenCaptionSize);
        MenuShops::OpenShop(MenuShop::Ability);
    }
}

// Despite its name this buys nothing: like the card handlers below, it only opens the detail
// panel.
void MenuManager::OnButtonBuyPetPresed(const std::string& n) {
    OpenDetail(*this, kPetDetails, MenuShop::Pet, n);
}
void MenuManager::OnButtonClosePetDetailPressed(const std::string& n) { CloseDetail(*this, kPetDetails, n); }
void MenuManager::OnButtonBuySwordPressed(const std::string& n) {
    OpenDetail(*this, kSwordDetails, MenuShop::Sword, n);
}
void MenuManager::OnButtonCloseSwordDetailPressed(const std::string& n) {
    CloseDetail(*this, kSwordDetails, n);
}
void MenuManager::OnButtonBuyHelmetPressed(const std::string& n) {
    OpenDetail(*this, kHelmetDetails, MenuShop::Helmet, n);
}
void MenuManager::OnButtonCloseHelmetDetailPressed(const std::string& n) {
    CloseDetail(*this, kHelmetDetails, n);
}
void MenuManager::OnButtonBuyArmorPressed(const std::string& n) {
    OpenDetail(*this, kArmorDetails, MenuShop::Armor, n);
}
void MenuManager::OnButtonCloseArmorDetailPressed(const std::string& n) {
    CloseDetail(*this, kArmorDetails, n);
}
void MenuManager::OnButtonBuyBootPressed(const std::string& n) {
    OpenDetail(*this, kBootDetails, MenuShop::Boot, n);
}
void MenuManager::OnButtonCloseBootDetailPressed(const std::string& n) {
    CloseDetail(*this, kBootDetails, n);
}
void MenuManager::OnButtonBuyGlovePressed(const std::string& n) {
    OpenDetail(*this, kGloveDetails, MenuShop::Glove, n);
}
// Works on the glove table, whatever its name suggests: it takes "Glove1" to "Glove5".
void MenuManager::OnButtonCloseBootGlovePressed(const std::string& n) {
    CloseDetail(*this, kGloveDetails, n);
}
void MenuManager::OnButtonAttackPressed(const std::string& n) {
    OpenDetail(*this, kAttackDetails, MenuShop::Attack, n);
}
void MenuManager::OnButtonCloseAttackPressed(const std::string& n) { CloseDetail(*this, kAttackDetails, n); }
// Skills have a table of their own but belong to the attack shop, so their keys go there.
void MenuManager::OnButtonSkillPressed(const std::string& n) {
    OpenDetail(*this, kSkillDetails, MenuShop::Attack, n);
}
void MenuManager::OnButtonCloseSkillPressed(const std::string& n) { CloseDetail(*this, kSkillDetails, n); }
// Abilities have both their own table and their own shop. "Attack" here means the ability's panel,
// not one of the attack cards.
void MenuManager::OnButtonAbilityPressed(const std::string& n) {
    OpenDetail(*this, kAbilityDetails, MenuShop::Ability, n);
}
void MenuManager::OnButtonCloseAbilityPressed(const std::string& n) {
    CloseDetail(*this, kAbilityDetails, n);
}
