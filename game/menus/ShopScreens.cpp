/*
 * Builds the pet and equipment screens from the item catalogs and the tuning table, and gives the
 * shop managers the texts they write to later. Each shop is described by an ItemPage whose items,
 * arguments and detail panels share one index; MakeCards and MakeDetails walk that index to make
 * the widgets. Pressing a card or a close button goes through the menu, while a buy press goes
 * straight to the shop. Build runs the pet, equipment and skill builders first and FollowCoins
 * last, because it needs the coin counters they return.
 */
#include "game/menus/ShopScreens.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Numbers.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/ArmorShopManager.h"
#include "game/menus/BootShopManager.h"
#include "game/menus/GloveShopManager.h"
#include "game/menus/HelmetShopManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PetShopManager.h"
#include "game/menus/ShopTexts.h"
#include "game/menus/ShopWidgets.h"
#include "game/menus/SkillScreen.h"
#include "game/menus/SwordShopManager.h"
#include "game/profile/Constants.h"
#include "game/profile/ItemCatalog.h"
#include "game/profile/KnightInfosController.h"

namespace ShopScreens {
namespace {

using namespace ShopWidgets;

// The equipment shop and the pet screen: shops of things worn one at a time.

struct ItemArt {
    // A view, not a copy: the catalog text it points at has to outlive the page being built.
    std::string_view name;
    std::string picture;
    // Shown in the detail panel: what the item gives, then the level it needs on a line of its
    // own.
    std::string description;
    std::string effect;  // the main one, for the card: "+5 damage"
};

// One shop's worth of input for MakeCards and MakeDetails. Index i means the same item in items,
// in arguments, in the shop's keys and text slots, and in details once that is filled, so none of
// them may be reordered alone.
struct ItemPage {
    ItemShopManager* shop;
    std::vector<ItemArt> items;
    // Menu handlers, not shop ones: open runs from a card and close from the detail panel, both
    // with the item's argument.
    Handler open;
    Handler close;
    std::vector<std::string> arguments;  // on the cards' and the close buttons
    // Empty until MakeDetails appends one panel per item; the menu's panel fields are filled from
    // it afterwards.
    std::vector<eng::GameObject*> details;
};

// The cards of one shop on `page`.
void MakeCards(eng::GameObject& page, ItemPage& p, Vec2 centre, std::size_t perRow, float step) {
    ItemShopManager& shop = *p.shop;
    // Rows are 320 apart and a short last row is centred by itself. Seven items at four per row
    // give rows of four and three, the second at x offsets of -step, 0 and +step.
    const auto at = Grid(p.items.size(), perRow, step, 320, centre);
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const ItemArt& art = p.items[i];
        const std::string& arg = p.arguments[i];
        const Card card = MakeCard(page, arg, at[i], art.picture, art.name, art.effect, Menu(p.open, arg));
        // The shop's accessors are assigned to here, so from now on the shop can rewrite this
        // card's tag, need, name and caption by item index.
        shop.TagText(i) = card.tag;
        shop.NeedText(i) = card.need;
        shop.NameText(i) = card.name;
        shop.BuyText(i) = card.caption;
    }
}

// The detail panels of one shop, on a layer above every page.
void MakeDetails(eng::GameObject& layer, ItemPage& p) {
    ItemShopManager& shop = *p.shop;
    for (std::size_t i = 0; i < p.items.size(); ++i) {
        const ItemArt& art = p.items[i];
        const std::string& arg = p.arguments[i];
        // Two identifiers are in play: the shop knows the item by this key, the menu by the card
        // argument. Mixing them up would send a press for an item the receiver doesn't know by
        // that name.
        const std::string key(shop.keys()[i]);
        // The buy button's callback outlives this call, so it captures the shop's pointer and a
        // copy of the key, not the locals by reference.
        ItemShopManager* s = &shop;
        // The last argument is an output: MakeDetail stores the buy button's caption there, which
        // lets the shop change it later.
        p.details.push_back(&MakeDetail(
            layer, "detail" + arg, art.picture, art.name, art.description,
            [s, key] { s->OnButtonBuyPressed(key); }, Menu(p.close, arg), &shop.DetailText(i)));
    }
}

// The shop's argument on each item's card and detail buttons.
std::vector<std::string> Cards(const ItemCatalog& catalog) {
    // Keeps catalog order, which ties argument i to item i.
    std::vector<std::string> v;
    for (const CatalogItem& item : catalog.items) v.push_back(std::string(item.card));
    return v;
}

// Holds the screens only until Build has collected their coin counters.
struct Built {
    Screen pet, shop, skill;
};

// Adds the five managers, describes each as an ItemPage, then makes tabs, pages, detail panels and
// the shared notice, in that order. `screen` is an output, and it is filled even when there is no
// menu.
void BuildEquipment(eng::GameObject& shops, eng::GameObject& canvas, const Constants& c, MenuManager* menu,
                    Screen& screen) {
    // The managers come first because the pages below read their catalogs and fill their text
    // slots.
    auto& sword = shops.AddComponent<SwordShopManager>();
    auto& helmet = shops.AddComponent<HelmetShopManager>();
    auto& armor = shops.AddComponent<ArmorShopManager>();
    auto& boot = shops.AddComponent<BootShopManager>();
    auto& glove = shops.AddComponent<GloveShopManager>();
    screen = MakeScreen(canvas, "imgShop", "ARMORY", "Shop");

    // Names and pictures from the family's catalog; what each gives from the tuning table.
    auto items = [&](ItemShopManager& shop, const std::function<std::string(const std::string&)>& gives,
                     const std::function<std::string(const std::string&)>& main) {
        // Runs once per shop while the page table is being built, so the texts keep the tuning
        // values of that moment. A sword with a bonus of 5 gets "Damage +5" plus the level line in
        // its detail panel, and "+5 damage" on its card.
        std::vector<ItemArt> v;
        const ItemCatalog& catalog = shop.catalog();
        for (std::size_t i = 0; i < catalog.items.size(); ++i) {
            const CatalogItem& item = catalog.items[i];
            const std::string key(item.key);
            v.push_back({item.name, std::string(item.art),
                         gives(key) + "\n" + NeedsLevel(catalog.RequiredLevel(c, i)), main(key)});
        }
        return v;
    };
    // The order here (swords, helmets, armors, boots, gloves) is relied on by the category names,
    // the tab pictures, the tabs and the index-based menu assignments below. A new or moved page
    // has to change in all of them.
    std::array<ItemPage, 5> pages = {
        ItemPage{&sword,
                 items(
                     sword,
                     [&](const std::string& k) {
                         // A flat number, so it goes through Amount, which hides float error and
                         // trailing zeros.
                         return "Damage +" + ShopTexts::Amount(Constants::Lookup(c.SWORDS_BOBUS_DAMAGE, k));
                     },
                     [&](const std::string& k) {
                         return "+" + ShopTexts::Amount(Constants::Lookup(c.SWORDS_BOBUS_DAMAGE, k)) +
                                " damage";
                     }),
                 &MenuManager::OnButtonBuySwordPressed,
                 &MenuManager::OnButtonCloseSwordDetailPressed,
                 Cards(sword.catalog()),
                 {}},
        ItemPage{&helmet,
                 items(
                     helmet,
                     [&](const std::string& k) {
                         return "Health +" + ShopTexts::Amount(Constants::Lookup(c.HELMETS_BOBUS_HEALTH, k));
                     },
                     [&](const std::string& k) {
                         return "+" + ShopTexts::Amount(Constants::Lookup(c.HELMETS_BOBUS_HEALTH, k)) +
                                " health";
                     }),
                 &MenuManager::OnButtonBuyHelmetPressed,
                 &MenuManager::OnButtonCloseHelmetDetailPressed,
                 Cards(helmet.catalog()),
                 {}},
        ItemPage{&armor,
                 items(
                     armor,
                     [&](const std::string& k) {
                         // Armor has two bonuses. The detail panel lists both, the card only the
                         // defense. Defense is stored as a fraction, so 0.05 reads as 5%, while
                         // health is a flat amount.
                         return "Defense +" + Percent(Constants::Lookup(c.ARMORS_DEFENSE_BONUS, k)) +
                                "\nHealth +" + ShopTexts::Amount(Constants::Lookup(c.ARMORS_HEALTH_BONUS, k));
                     },
                     [&](const std::string& k) {
                         return "+" + Percent(Constants::Lookup(c.ARMORS_DEFENSE_BONUS, k)) + " defense";
                     }),
                 &MenuManager::OnButtonBuyArmorPressed,
                 &MenuManager::OnButtonCloseArmorDetailPressed,
                 Cards(armor.catalog()),
                 {}},
        ItemPage{&boot,
                 items(
                     boot,
                     [&](const std::string& k) {
                         // Also a fraction, shown as a percentage.
                         return "Speed +" + Percent(Constants::Lookup(c.BOOTS_SPEED_BONUS, k));
                     },
                     [&](const std::string& k) {
                         return "+" + Percent(Constants::Lookup(c.BOOTS_SPEED_BONUS, k)) + " speed";
                     }),
                 &MenuManager::OnButtonBuyBootPressed,
                 &MenuManager::OnButtonCloseBootDetailPressed,
                 Cards(boot.catalog()),
                 {}},
        ItemPage{&glove,
                 items(
                     glove,
                     [&](const std::string& k) {
                         return "Energy +" + ShopTexts::Amount(Constants::Lookup(c.GLOVES_ENERGY_BONUS, k));
                     },
                     [&](const std::string& k) {
                         return "+" + ShopTexts::Amount(Constants::Lookup(c.GLOVES_ENERGY_BONUS, k)) +
                                " energy";
                     }),
                 &MenuManager::OnButtonBuyGlovePressed,
                 &MenuManager::OnButtonCloseBootGlovePressed,
                 Cards(glove.catalog()),
                 {}},
    };

    // Used both in the object names and as the argument the tab press passes to the menu, so
    // changing a word here changes what the menu receives.
    const char* categories[] = {"Swords", "Helmets", "Armors", "Boots", "Gloves"};
    const char* tabArt[] = {"tab-swords", "tab-helmets", "tab-armors", "tab-boots", "tab-gloves"};
    std::array<eng::GameObject*, 5> tabs{}, pageObjects{};
    // Tabs are 190 apart around the panel's middle: (i - 2) * 190 gives -380, -190, 0, 190 and
    // 380. The first starts at the chosen size, matching the page left active below.
    for (std::size_t i = 0; i < 5; ++i)
        tabs[i] = &MakeTab(*screen.panel, std::string("imgShop") + categories[i] + "Category",
                           {(static_cast<float>(i) - 2) * 190, 280}, i == 0,
                           std::string("Graphic/UI/Shop/") + tabArt[i],
                           Menu(&MenuManager::OnButtonShopCategoryPressed, categories[i]));
    for (std::size_t i = 0; i < 5; ++i) {
        eng::RectTransform& page = eng::CreateUiObject(*screen.panel, std::string("img") + categories[i]);
        pageObjects[i] = &page.gameObject();
        // Up to five items fit in one row. More are split into rows of four and the block is
        // centred 25 lower, so seven items put their rows at y 35 and -285.
        const bool oneRow = pages[i].items.size() <= 5;
        MakeCards(page.gameObject(), pages[i], oneRow ? Vec2{0, -100} : Vec2{0, -125}, oneRow ? 5 : 4,
                  kCardStep);
        // Only the swords page starts active; the tab lookup further down depends on the active
        // page being the chosen one.
        page.gameObject().SetActive(i == 0);
    }
    // Created after the pages, as one parent for the detail panels of all five shops.
    eng::GameObject& layer = eng::CreateUiObject(*screen.panel, "details").gameObject();
    for (ItemPage& p : pages) MakeDetails(layer, p);
    // The five shops share this one notice, so a single shop's close handler serves them all. The
    // instance is looked up at press time and a press without one does nothing.
    Notice notice = MakeNotice(*screen.panel, [] {
        if (SwordShopManager::Instance) SwordShopManager::Instance->OnButtonCloseNotifyPressed();
    });
    // The casts give the list one element type, since the five managers are different classes.
    // Each gets the same counter and notice, so a message from one shop replaces the text of
    // another's.
    for (ItemShopManager* s : {static_cast<ItemShopManager*>(&sword), static_cast<ItemShopManager*>(&helmet),
                               static_cast<ItemShopManager*>(&armor), static_cast<ItemShopManager*>(&boot),
                               static_cast<ItemShopManager*>(&glove)}) {
        s->txtCoins = screen.coins;
        s->imgNotifyPanel = notice.panel;
        s->txtNotify = notice.text;
    }

    // Tab and the shoulders walk the categories.
    if (auto* scope = screen.root->GetComponent<eng::FocusScope>()) {
        // Same order as pageObjects, so the index returned by chosenTab names the right button.
        for (eng::GameObject* t : tabs) scope->tabs.push_back(t->GetComponent<eng::Button>());
        // The array is captured by value because the callback is used after this function returns.
        // It asks the pages themselves which one is active, so no separate record of the chosen
        // tab has to be kept in step.
        scope->chosenTab = [pageObjects] {
            for (std::size_t i = 0; i < pageObjects.size(); ++i)
                if (pageObjects[i]->activeSelf()) return static_cast<int>(i);
            // No page is active, so no tab counts as chosen.
            return -1;
        };
    }

    // Without a menu the screens are complete, but nobody is given pointers to them. The buttons
    // don't depend on this argument, as they look up the menu's instance when pressed.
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
    // Pointers to members let the loops below fill the menu's separately named fields by index.
    // Entry i has to be the field for catalog item i.
    eng::GameObject* MenuManager::*swordPanels[] = {
        &MenuManager::imgShopSword1Detail, &MenuManager::imgShopSword2Detail,
        &MenuManager::imgShopSword3Detail, &MenuManager::imgShopSword4Detail,
        &MenuManager::imgShopSword5Detail, &MenuManager::imgShopSword6Detail,
        &MenuManager::imgShopSword7Detail};
    eng::GameObject* MenuManager::*helmetPanels[] = {
        &MenuManager::imgShopHelmet1Detail, &MenuManager::imgShopHelmet2Detail,
        &MenuManager::imgShopHelmet3Detail, &MenuManager::imgShopHelmet4Detail,
        &MenuManager::imgShopHelmet5Detail, &MenuManager::imgShopHelmet6Detail,
        &MenuManager::imgShopHelmet7Detail};
    eng::GameObject* MenuManager::*armorPanels[] = {
        &MenuManager::imgShopArmor1Detail, &MenuManager::imgShopArmor2Detail,
        &MenuManager::imgShopArmor3Detail, &MenuManager::imgShopArmor4Detail,
        &MenuManager::imgShopArmor5Detail};
    eng::GameObject* MenuManager::*bootPanels[] = {
        &MenuManager::imgShopBoot1Detail, &MenuManager::imgShopBoot2Detail, &MenuManager::imgShopBoot3Detail,
        &MenuManager::imgShopBoot4Detail, &MenuManager::imgShopBoot5Detail};
    eng::GameObject* MenuManager::*glovePanels[] = {
        &MenuManager::imgShopGlove1Detail, &MenuManager::imgShopGlove2Detail,
        &MenuManager::imgShopGlove3Detail, &MenuManager::imgShopGlove4Detail,
        &MenuManager::imgShopGlove5Detail};
    // The counts are fixed, not taken from the catalogs: swords and helmets need at least seven
    // items, the other three at least five. Fewer would read past the end of details, and extra
    // items would get a panel the menu has no field for.
    for (std::size_t i = 0; i < 7; ++i) menu->*swordPanels[i] = pages[0].details[i];
    for (std::size_t i = 0; i < 7; ++i) menu->*helmetPanels[i] = pages[1].details[i];
    for (std::size_t i = 0; i < 5; ++i) menu->*armorPanels[i] = pages[2].details[i];
    for (std::size_t i = 0; i < 5; ++i) menu->*bootPanels[i] = pages[3].details[i];
    for (std::size_t i = 0; i < 5; ++i) menu->*glovePanels[i] = pages[4].details[i];
}

// The same steps as the equipment shop for a single page without tabs, with its own notice and
// counter.
void BuildPets(eng::GameObject& shops, eng::GameObject& canvas, const Constants& c, MenuManager* menu,
               Screen& screen) {
    auto& pets = shops.AddComponent<PetShopManager>();
    screen = MakeScreen(canvas, "imgPet", "PET SHOP", "Pet");
    // Pet bonuses are separate constants, not a table looked up by key, so these lines are matched
    // to pets purely by position in the catalog. The values are fractions: 0.15 shows as "+15%".
    const std::string gives[] = {
        "Exp +" + Percent(c.HECKY_EXP_BONUS),
        "Health +" + Percent(c.MOUSE_HEALTH_BONUS),
        "Health +" + Percent(c.GECKO_HEALTH_BONUS) + "\nAttack +" + Percent(c.GECKO_ATTACK_BONUS),
        "Energy +" + Percent(c.TURTY_ENERGY_BONUS) + "\nAttack +" + Percent(c.TURTY_ATTACK_BONUS),
        "Health +" + Percent(c.GORI_HEALTH_BONUS) + "\nAttack +" + Percent(c.GORI_ATTACK_BONUS),
        "Health +" + Percent(c.GORIG_HEALTH_BONUS) + "\nAttack +" + Percent(c.GORIG_ATTACK_BONUS),
    };
    // The items start empty and are added below. The arguments come from the manager's catalog and
    // the items from kPets, so both must list the same pets in the same order.
    ItemPage page{&pets,
                  {},
                  &MenuManager::OnButtonBuyPetPresed,
                  &MenuManager::OnButtonClosePetDetailPressed,
                  Cards(pets.catalog()),
                  {}};
    // One effect per card, again by position. Pets with two bonuses show the attack one here and
    // both in the detail panel.
    const std::string main[] = {
        "+" + Percent(c.HECKY_EXP_BONUS) + " exp",       "+" + Percent(c.MOUSE_HEALTH_BONUS) + " health",
        "+" + Percent(c.GECKO_ATTACK_BONUS) + " attack", "+" + Percent(c.TURTY_ATTACK_BONUS) + " attack",
        "+" + Percent(c.GORI_ATTACK_BONUS) + " attack",  "+" + Percent(c.GORIG_ATTACK_BONUS) + " attack",
    };
    // Six is the length of the two text arrays above and of the menu's panel list below; adding a
    // pet means extending all of them.
    for (std::size_t i = 0; i < 6; ++i)
        page.items.push_back(
            {ItemCatalogs::kPets.items[i].name, std::string(ItemCatalogs::kPets.items[i].art),
             gives[i] + "\n" + NeedsLevel(ItemCatalogs::kPets.RequiredLevel(c, i)), main[i]});
    eng::GameObject& cards = eng::CreateUiObject(*screen.panel, "pets").gameObject();
    // Two rows of three: x is -320, 0 or 320, and the rows sit at y 120 and -200.
    MakeCards(cards, page, {0, -40}, 3, 320);
    eng::GameObject& layer = eng::CreateUiObject(*screen.panel, "details").gameObject();
    MakeDetails(layer, page);
    Notice notice = MakeNotice(*screen.panel, [] {
        if (PetShopManager::Instance) PetShopManager::Instance->OnButtonCloseNotifyPressed();
    });
    pets.txtCoins = screen.coins;
    pets.imgNotifyPanel = notice.panel;
    pets.txtNotify = notice.text;
    if (!menu) return;
    menu->imgPet = screen.root;
    eng::GameObject* MenuManager::*panels[] = {&MenuManager::imgPet1Detail, &MenuManager::imgPet2Detail,
                                               &MenuManager::imgPet3Detail, &MenuManager::imgPet4Detail,
                                               &MenuManager::imgPet5Detail, &MenuManager::imgPet6Detail};
    // MakeDetails has to have run by now, since it is what fills details.
    for (std::size_t i = 0; i < 6; ++i) menu->*panels[i] = page.details[i];
}
// The shops' coin counters show what the profile's coin display shows.
void FollowCoins(eng::Scene& scene, std::vector<eng::Text*> counters) {
    // The profile has to be in the scene already. If it isn't, the counters are simply not linked
    // to it.
    KnightInfosController* profile = scene.FindComponent<KnightInfosController>();
    if (!profile) return;
    // The old display function is moved out and then called by the new one, so the display that
    // was there before keeps updating.
    auto shown = std::move(profile->txtCoin);
    // The counters are held as plain pointers, so they must live as long as the profile may call
    // this. ShopTexts::ShowCoins calls it too, which is how a purchase in one shop reaches the
    // other screens.
    profile->txtCoin = [shown = std::move(shown), counters = std::move(counters)](std::string_view t) {
        if (shown) shown(t);
        for (eng::Text* c : counters) c->SetText(t);
    };
}

}  // namespace

void Build(eng::Scene& scene, eng::GameObject& canvas, MenuManager* menu) {
    // The table is read for the descriptions; a scene without one still gets working screens.
    const Constants* found = scene.FindComponent<Constants>();
    // Default values, used when the scene has no table. It lives only until Build returns, so
    // nothing made here may keep a reference to c.
    const Constants fallback;
    const Constants& c = found ? *found : fallback;
    eng::GameObject& shops = scene.CreateObject("Shops");
    Built b;
    BuildPets(shops, canvas, c, menu, b.pet);
    BuildEquipment(shops, canvas, c, menu, b.shop);
    b.skill = SkillScreen::Build(shops, canvas, c, menu);
    // Has to follow the three builders, as the counters don't exist before them.
    FollowCoins(scene, {b.pet.coins, b.shop.coins, b.skill.coins});
}

}  // namespace ShopScreens
