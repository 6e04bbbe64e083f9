#include "game/menus/ShopScreens.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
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
#include "game/menus/PetShopManager.h"
#include "game/menus/ShopTexts.h"
#include "game/menus/SwordShopManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

namespace ShopScreens {
namespace {

using eng::Vec2;
using Handler = void (MenuManager::*)(const std::string&);

// Layout, in canvas units from the centre of the 1500 x 900 screen panel.
constexpr Vec2 kPanelSize{1500, 900};
constexpr Vec2 kCardSize{250, 300};
constexpr float kCardStep = 280;
constexpr Vec2 kSmallCardSize{190, 250};
constexpr float kSmallCardStep = 205;
constexpr Vec2 kDetailSize{900, 620};
constexpr Vec2 kDetailCentre{0, -40};
constexpr float kTabSize = MenuManager::kTabSize;
constexpr float kChosenTabSize = MenuManager::kChosenTabSize;

constexpr eng::Color kInk{0.17f, 0.11f, 0.08f, 1};
constexpr eng::Color kPlate{0.17f, 0.11f, 0.08f, 0.88f};
constexpr eng::Color kShadow{0.17f, 0.11f, 0.08f, 0.8f};

const std::string kButtons = "Graphic/UI/Buttons/";
const std::string kPanels = "Graphic/UI/Panels/";
const std::string kIcons = "Graphic/UI/Icons/";

eng::UiPlace At(Vec2 position, Vec2 size) { return {{0.5f, 0.5f}, position, size}; }

eng::Sprite Art(const std::string& path) { return eng::LoadSprite(path); }

// Calls the menu's live instance, so the screens work whatever order the scene is built in.
std::function<void()> Menu(Handler handler, std::string argument) {
    return [handler, argument = std::move(argument)] {
        if (MenuManager::Instance) (MenuManager::Instance->*handler)(argument);
    };
}

eng::Text& Label(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view text,
                 float fontSize, eng::Color color = eng::Color::White(), bool bold = true) {
    eng::Text& t = eng::CreateText(parent, std::move(name), At(position, size), text, fontSize,
                                   eng::TextAnchor::MiddleCenter, color);
    if (bold) t.SetFontStyle(eng::FontStyle::Bold);
    if (color == eng::Color::White() || color == ShopTexts::kWhite) t.SetShadow(kShadow, {2, -2});
    return t;
}

// Dark text on the parchment.
eng::Text& Ink(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size, std::string_view text,
               float fontSize) {
    eng::Text& t = eng::CreateText(parent, std::move(name), At(position, size), text, fontSize,
                                   eng::TextAnchor::MiddleCenter, kInk);
    t.SetWrap(true);
    return t;
}

eng::Image& Picture(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size, const std::string& path) {
    eng::Image& img = eng::CreateImage(parent, std::move(name), At(position, size), eng::Color::White(), Art(path));
    img.SetPreserveAspect(true);
    img.SetRaycastTarget(false);
    return img;
}

eng::Button& Press(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size, const std::string& sprite,
                   std::function<void()> onClick) {
    eng::Button& b = eng::CreateButton(parent, std::move(name), At(position, size), eng::Color::White(), Art(sprite));
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

// A wide button whose caption sits on a dark plate, so the shop's white, green, blue and red
// captions all read on it.
eng::Text& CaptionButton(eng::GameObject& parent, std::string name, Vec2 position, Vec2 size,
                         std::string_view caption, float fontSize, std::function<void()> onClick) {
    eng::Button& b = Press(parent, std::move(name), position, size, kButtons + "btn-Wide-wood", std::move(onClick));
    eng::Image& plate = eng::CreateImage(b.gameObject(), "plate", At({0, 0}, {size.x - 36, size.y - 30}), kPlate);
    plate.SetRaycastTarget(false);
    eng::Text& t = Label(b.gameObject(), "caption", {0, 0}, {size.x - 40, size.y - 24}, caption, fontSize);
    t.SetWrap(false);
    return t;
}

// A name on a dark strip: white, or green while the item is worn.
eng::Text& NamePlate(eng::GameObject& parent, Vec2 position, float width, std::string_view name, float fontSize) {
    eng::Image& plate = eng::CreateImage(parent, "namePlate", At(position, {width, fontSize * 1.6f}), kPlate);
    plate.SetRaycastTarget(false);
    eng::Text& t = Label(plate.gameObject(), "name", {0, 0}, {width - 10, fontSize * 1.5f}, name, fontSize);
    t.SetWrap(false);
    return t;
}

// Positions of n cards in rows of at most `perRow`, centred on `centre`.
std::vector<Vec2> Grid(std::size_t n, std::size_t perRow, float step, float rowStep, Vec2 centre) {
    std::vector<Vec2> at;
    const std::size_t rows = (n + perRow - 1) / perRow;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t row = i / perRow;
        const std::size_t inRow = row + 1 < rows ? perRow : n - row * perRow;
        const float x = (static_cast<float>(i % perRow) - (static_cast<float>(inRow) - 1) / 2) * step;
        const float y = ((static_cast<float>(rows) - 1) / 2 - static_cast<float>(row)) * rowStep;
        at.push_back({centre.x + x, centre.y + y});
    }
    return at;
}

struct Screen {
    eng::GameObject* root = nullptr;   // what the menu shows and hides
    eng::GameObject* panel = nullptr;  // the big panel everything else sits on
    eng::Text* coins = nullptr;
};

// A full-screen cover with the big panel, its title ribbon, the coin counter and the close
// button that names the screen.
Screen MakeScreen(eng::GameObject& canvas, std::string name, std::string_view title, std::string place) {
    Screen s;
    eng::RectTransform& root = eng::CreateUiObject(canvas, std::move(name));
    s.root = &root.gameObject();
    eng::Image& dim = eng::CreateImage(*s.root, "dim", {}, eng::Color::White(), Art(kPanels + "dim"));
    dim.rectTransform()->Stretch();
    eng::Image& panel = eng::CreateImage(*s.root, "panel", At({0, -20}, kPanelSize), eng::Color::White(),
                                         Art(kPanels + "panel-large"));
    s.panel = &panel.gameObject();
    eng::Image& ribbon = eng::CreateImage(*s.panel, "title", At({0, 440}, {640, 118}), eng::Color::White(),
                                          Art(kPanels + "ribbon-red"));
    Label(ribbon.gameObject(), "text", {0, 8}, {520, 80}, title, 52);
    eng::Image& coins = eng::CreateImage(*s.panel, "coins", At({-590, 370}, {260, 68}), eng::Color::White(),
                                         Art("Graphic/UI/HUD/coin-plate"));
    s.coins = &Label(coins.gameObject(), "txtCoins", {30, 0}, {180, 60}, "0", 34);
    Press(*s.panel, "btnClose", {715, 415}, {90, 90}, kButtons + "btn-Close",
          Menu(&MenuManager::OnButtonClosePanelPressed, std::move(place)));
    s.root->SetActive(false);
    return s;
}

struct Notice {
    eng::GameObject* panel = nullptr;
    eng::Text* text = nullptr;
};

// The message panel over everything else of the screen; OK takes it down.
Notice MakeNotice(eng::GameObject& screenPanel, std::function<void()> close) {
    Notice n;
    eng::Image& p = eng::CreateImage(screenPanel, "imgNotifyPanel", At({0, 0}, {640, 340}), eng::Color::White(),
                                     Art(kPanels + "panel-notify"));
    n.panel = &p.gameObject();
    n.text = &Ink(*n.panel, "txtNotify", {0, 45}, {560, 160}, "", 38);
    n.text->SetFontStyle(eng::FontStyle::Bold);
    CaptionButton(*n.panel, "btnCloseNotify", {0, -95}, {220, 80}, "OK", 34, std::move(close));
    n.panel->SetActive(false);
    return n;
}

// An item's detail panel: picture, name, what it gives, the buy / equip button and a close
// button. Returns the panel; `caption` gets the button's text.
eng::GameObject& MakeDetail(eng::GameObject& parent, std::string name, const std::string& picture,
                            std::string_view title, std::string_view description, std::function<void()> buy,
                            std::function<void()> close, eng::Text** caption) {
    eng::Image& d = eng::CreateImage(parent, std::move(name), At(kDetailCentre, kDetailSize), eng::Color::White(),
                                     Art(kPanels + "panel-detail"));
    eng::GameObject& g = d.gameObject();
    eng::Image& frame = eng::CreateImage(g, "frame", At({-230, 30}, {300, 300}), eng::Color::White(),
                                         Art(kPanels + "card"));
    frame.SetRaycastTarget(false);
    Picture(frame.gameObject(), "picture", {0, 0}, {230, 230}, picture);
    Ink(g, "title", {170, 200}, {480, 70}, title, 46).SetFontStyle(eng::FontStyle::Bold);
    Ink(g, "description", {170, 50}, {480, 200}, description, 32);
    eng::Text& c = CaptionButton(g, "btnBuy", {170, -170}, {320, 100}, "", 40, std::move(buy));
    if (caption) *caption = &c;
    Press(g, "btnClose", {410, 270}, {80, 80}, kButtons + "btn-Close", std::move(close));
    g.SetActive(false);
    return g;
}

// A tab of a screen: the tab face with a picture on it, sized as chosen or not.
eng::GameObject& MakeTab(eng::GameObject& parent, std::string name, Vec2 position, bool chosen,
                         const std::string& picture, std::function<void()> onClick) {
    const float size = chosen ? kChosenTabSize : kTabSize;
    eng::Button& tab = Press(parent, std::move(name), position, {size, size}, kPanels + "tab", std::move(onClick));
    eng::Image& pic = Picture(tab.gameObject(), "picture", {0, 0}, {}, picture);
    // Stretched with a margin, so the picture follows the tab when the menu resizes it.
    pic.rectTransform()->SetAnchors({0.16f, 0.16f}, {0.84f, 0.84f});
    pic.rectTransform()->SetSizeDelta({});
    return tab.gameObject();
}

std::string Percent(float fraction) { return eng::FloatToText(fraction * 100) + "%"; }

// ---- The equipment shop and the pet screen: shops of things worn one at a time ----

struct ItemArt {
    std::string_view name;
    std::string picture;
    std::string description;
};

struct ItemPage {
    ItemShopManager* shop;
    std::vector<ItemArt> items;
    Handler open;
    Handler close;
    std::vector<std::string> arguments;  // on the cards' and the close buttons
    std::vector<eng::GameObject*> details;
};

// The cards of one shop on `page` and their detail panels on `screenPanel`.
void MakeItemPage(eng::GameObject& page, eng::GameObject& screenPanel, ItemPage& p, Vec2 centre, std::size_t perRow) {
    ItemShopManager& shop = *p.shop;
    const auto at = Grid(p.items.size(), perRow, kCardStep, 340, centre);
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const ItemArt& art = p.items[i];
        const std::string arg = p.arguments[i];
        eng::Image& card = eng::CreateImage(page, "card" + arg, At(at[i], kCardSize), eng::Color::White(),
                                            Art(kPanels + "card"));
        Picture(card.gameObject(), "picture", {0, 55}, {160, 160}, art.picture);
        shop.NameText(i) = &NamePlate(card.gameObject(), {0, -45}, 226, art.name, 26);
        shop.BuyText(i) = &CaptionButton(card.gameObject(), "btnInfo", {0, -108}, {200, 70}, "BUY", 30,
                                         Menu(p.open, arg));
        const std::string key(shop.keys()[i]);
        ItemShopManager* s = &shop;
        p.details.push_back(&MakeDetail(screenPanel, "detail" + arg, art.picture, art.name, art.description,
                                        [s, key] { s->OnButtonBuyPressed(key); }, Menu(p.close, arg),
                                        &shop.DetailText(i)));
    }
}

std::vector<std::string> Arguments(std::string_view prefix, int first, int count) {
    std::vector<std::string> v;
    for (int n = first; n < first + count; ++n) v.push_back(std::string(prefix) + std::to_string(n));
    return v;
}

std::string NeedsLevel(int level) { return "Needs level " + std::to_string(level); }

int Value(const Constants::IntTable& t, const std::string& key) {
    auto it = t.find(key);
    return it == t.end() ? 0 : it->second;
}
float Value(const Constants::FloatTable& t, const std::string& key) {
    auto it = t.find(key);
    return it == t.end() ? 0 : it->second;
}

struct Built {
    Screen pet, shop, skill;
};

void BuildEquipment(eng::Scene& scene, eng::GameObject& shops, eng::GameObject& canvas, const Constants& c,
                    MenuManager* menu, Screen& screen) {
    (void)scene;
    auto& sword = shops.AddComponent<SwordShopManager>();
    auto& helmet = shops.AddComponent<HelmetShopManager>();
    auto& armor = shops.AddComponent<ArmorShopManager>();
    auto& boot = shops.AddComponent<BootShopManager>();
    auto& glove = shops.AddComponent<GloveShopManager>();
    screen = MakeScreen(canvas, "imgShop", "ARMORY", "Shop");

    const char* swordNames[] = {"Long Sword", "Bronze Sword", "Silver Sword", "Flame Sword",
                                "Frost Sword", "Golden Sword", "Void Sword"};
    const char* helmetNames[] = {"Leather Cap", "Iron Kettle", "Plumed Helm", "Great Helm",
                                 "Winged Helm", "Golden Helm", "King's Hood"};
    const char* armorNames[] = {"Leather Vest", "Chain Mail", "Steel Plate", "Crusader Plate", "Golden Plate"};
    const char* bootNames[] = {"Leather Boots", "Iron Boots", "Steel Greaves", "Knight Greaves", "Golden Greaves"};
    const char* gloveNames[] = {"Leather Gloves", "Iron Gauntlets", "Steel Gauntlets", "Knight Gauntlets",
                                "Golden Gauntlets"};

    auto items = [&](ItemShopManager& shop, const char* const* names, const std::string& family,
                     const Constants::IntTable& levels, const std::function<std::string(const std::string&)>& gives) {
        std::vector<ItemArt> v;
        for (std::size_t i = 0; i < shop.keys().size(); ++i) {
            const std::string key(shop.keys()[i]);
            std::string lower = key;
            for (char& ch : lower) ch = static_cast<char>(ch - 'A' + 'a') >= 'a' && ch >= 'A' && ch <= 'Z'
                                             ? static_cast<char>(ch - 'A' + 'a')
                                             : ch;
            v.push_back({names[i], "Graphic/UI/Shop/" + lower, gives(key) + "\n" + NeedsLevel(Value(levels, key))});
        }
        (void)family;
        return v;
    };
    std::array<ItemPage, 5> pages = {
        ItemPage{&sword,
                 items(sword, swordNames, "sword", c.SWORDS_REQUIRED_LEVEL,
                       [&](const std::string& k) { return "Damage +" + eng::FloatToText(Value(c.SWORDS_BOBUS_DAMAGE, k)); }),
                 &MenuManager::OnButtonBuySwordPressed, &MenuManager::OnButtonCloseSwordDetailPressed,
                 Arguments("Sword", 2, 7), {}},
        ItemPage{&helmet,
                 items(helmet, helmetNames, "helmet", c.HELMETS_REQUIRED_LEVEL,
                       [&](const std::string& k) { return "Health +" + eng::FloatToText(Value(c.HELMETS_BOBUS_HEALTH, k)); }),
                 &MenuManager::OnButtonBuyHelmetPressed, &MenuManager::OnButtonCloseHelmetDetailPressed,
                 Arguments("Helmet", 1, 7), {}},
        ItemPage{&armor,
                 items(armor, armorNames, "armor", c.ARMORS_REQUIRED_LEVEL,
                       [&](const std::string& k) {
                           return "Defense +" + Percent(Value(c.ARMORS_DEFENSE_BONUS, k)) + "\nHealth +" +
                                  eng::FloatToText(Value(c.ARMORS_HEALTH_BONUS, k));
                       }),
                 &MenuManager::OnButtonBuyArmorPressed, &MenuManager::OnButtonCloseArmorDetailPressed,
                 Arguments("Armor", 1, 5), {}},
        ItemPage{&boot,
                 items(boot, bootNames, "boot", c.BOOTS_REQUIRED_LEVEL,
                       [&](const std::string& k) { return "Speed +" + Percent(Value(c.BOOTS_SPEED_BONUS, k)); }),
                 &MenuManager::OnButtonBuyBootPressed, &MenuManager::OnButtonCloseBootDetailPressed,
                 Arguments("Boot", 1, 5), {}},
        ItemPage{&glove,
                 items(glove, gloveNames, "glove", c.GLOVES_REQUIRED_LEVEL,
                       [&](const std::string& k) { return "Energy +" + eng::FloatToText(Value(c.GLOVES_ENERGY_BONUS, k)); }),
                 &MenuManager::OnButtonBuyGlovePressed, &MenuManager::OnButtonCloseBootGlovePressed,
                 Arguments("Glove", 1, 5), {}},
    };

    const char* categories[] = {"Swords", "Helmets", "Armors", "Boots", "Gloves"};
    const char* tabArt[] = {"tab-swords", "tab-helmets", "tab-armors", "tab-boots", "tab-gloves"};
    std::array<eng::GameObject*, 5> tabs{}, pageObjects{};
    for (std::size_t i = 0; i < 5; ++i) {
        tabs[i] = &MakeTab(*screen.panel, std::string("imgShop") + categories[i] + "Category",
                           {(static_cast<float>(i) - 2) * 190, 280}, i == 0, std::string("Graphic/UI/Shop/") + tabArt[i],
                           Menu(&MenuManager::OnButtonShopCategoryPressed, categories[i]));
        eng::RectTransform& page = eng::CreateUiObject(*screen.panel, std::string("img") + categories[i]);
        pageObjects[i] = &page.gameObject();
        const bool five = pages[i].items.size() <= 5;
        MakeItemPage(page.gameObject(), *screen.panel, pages[i], five ? Vec2{0, -110} : Vec2{0, -120}, five ? 5 : 4);
        page.gameObject().SetActive(i == 0);
    }
    // The detail panels go over every page, the message over the details.
    for (ItemPage& p : pages)
        for (eng::GameObject* d : p.details) d->transform().SetParent(nullptr), (void)d;
    Notice notice = MakeNotice(*screen.panel, [] {
        if (SwordShopManager::Instance) SwordShopManager::Instance->OnButtonCloseNotifyPressed();
    });
    for (ItemShopManager* s : {static_cast<ItemShopManager*>(&sword), static_cast<ItemShopManager*>(&helmet),
                               static_cast<ItemShopManager*>(&armor), static_cast<ItemShopManager*>(&boot),
                               static_cast<ItemShopManager*>(&glove)}) {
        s->txtCoins = screen.coins;
        s->imgNotifyPanel = notice.panel;
        s->txtNotify = notice.text;
    }

    if (!menu) return;
    menu->imgShop = screen.root;
    menu->imgShopSwordsCategory = tabs[0];
    menu->imgShopHelmetsCategory = tabs[1];
    menu->imgShopArmorsCategory = tabs[2];
    menu->imgShopBootsCategory = tabs[3];
    menu->imgShopGlovesCategory = tabs[4];
    menu->imgSwords = pageObjects[0];
    menu->imgHelmets = pageObjects[1];
    menu->imgArmors = pageObjects[2];
    menu->imgBoots = pageObjects[3];
    menu->imgGloves = pageObjects[4];
    eng::GameObject* MenuManager::*swordPanels[] = {
        &MenuManager::imgShopSword1Detail, &MenuManager::imgShopSword2Detail, &MenuManager::imgShopSword3Detail,
        &MenuManager::imgShopSword4Detail, &MenuManager::imgShopSword5Detail, &MenuManager::imgShopSword6Detail,
        &MenuManager::imgShopSword7Detail};
    eng::GameObject* MenuManager::*helmetPanels[] = {
        &MenuManager::imgShopHelmet1Detail, &MenuManager::imgShopHelmet2Detail, &MenuManager::imgShopHelmet3Detail,
        &MenuManager::imgShopHelmet4Detail, &MenuManager::imgShopHelmet5Detail, &MenuManager::imgShopHelmet6Detail,
        &MenuManager::imgShopHelmet7Detail};
    eng::GameObject* MenuManager::*armorPanels[] = {&MenuManager::imgShopArmor1Detail, &MenuManager::imgShopArmor2Detail,
                                                    &MenuManager::imgShopArmor3Detail, &MenuManager::imgShopArmor4Detail,
                                                    &MenuManager::imgShopArmor5Detail};
    eng::GameObject* MenuManager::*bootPanels[] = {&MenuManager::imgShopBoot1Detail, &MenuManager::imgShopBoot2Detail,
                                                   &MenuManager::imgShopBoot3Detail, &MenuManager::imgShopBoot4Detail,
                                                   &MenuManager::imgShopBoot5Detail};
    eng::GameObject* MenuManager::*glovePanels[] = {&MenuManager::imgShopGlove1Detail, &MenuManager::imgShopGlove2Detail,
                                                    &MenuManager::imgShopGlove3Detail, &MenuManager::imgShopGlove4Detail,
                                                    &MenuManager::imgShopGlove5Detail};
    for (std::size_t i = 0; i < 7; ++i) menu->*swordPanels[i] = pages[0].details[i];
    for (std::size_t i = 0; i < 7; ++i) menu->*helmetPanels[i] = pages[1].details[i];
    for (std::size_t i = 0; i < 5; ++i) menu->*armorPanels[i] = pages[2].details[i];
    for (std::size_t i = 0; i < 5; ++i) menu->*bootPanels[i] = pages[3].details[i];
    for (std::size_t i = 0; i < 5; ++i) menu->*glovePanels[i] = pages[4].details[i];
}

}  // namespace
}  // namespace ShopScreens
