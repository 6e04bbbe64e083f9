// The equipment shops and the pet shop: one design over six item lists.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/knight/KnightController.h"
#include "game/knight/PetsController.h"
#include "game/knight/SkinLoader.h"
#include "game/menus/ArmorShopManager.h"
#include "game/menus/BootShopManager.h"
#include "game/menus/GloveShopManager.h"
#include "game/menus/HelmetShopManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PetShopManager.h"
#include "game/menus/ShopTexts.h"
#include "game/menus/SwordShopManager.h"
#include "tests/game/menus/ShopTestScene.h"

namespace shop_test {
namespace {

using KIC = KnightInfosController;

// What differs between the shops, and how the knight shows the item worn.
struct Family {
    const char* name;
    // Looks up Instance at every call. Families() runs before the Build() calls in the test loops,
    // so a plain pointer stored here would be one taken too early.
    std::function<ItemShopManager*()> shop;
    std::string first, second;  // two keys the shop sells
    // Slots index the owned array, not the cards. SWORD3 is slot 2 although the sword shop's first
    // card is SWORD2, so tests take the card from CardOf() and use these numbers for ownership
    // only.
    std::size_t firstSlot, secondSlot;
    // Pointer to a profile member that must itself be dereferenced, hence
    // (*(profile().*f.owned))[slot] in the tests: pick the member, open it, then index it.
    BoolArray KIC::*owned;
    std::string KIC::*worn;
    // What the worn field holds once the item is taken off: "SWORD1" for swords, because the
    // knight falls back to that sword, and "N.A" in the other five rows.
    std::string empty;
    std::function<int(const Constants&, const std::string&)> price, level;
    // What the knight shows now: the skin name, the pet key or the sword number.
    std::function<std::string()> look;
    // What look() must return with the second item worn, and after it is taken off. For swords the
    // bare look is still a sword, "SWORD1"; for pets it is an empty string because none is shown.
    std::string secondLook, bareLook;
    // The same choice as worn, but in the saved record, so a test can tell a change in memory from
    // one that reached the save.
    OptString GameInfos::*saved;
};

// at() throws for a key the table lacks, so a mistyped key in a row stops the test instead of
// giving a price or level of 0 and adding an entry.
int In(const Constants::IntTable& t, const std::string& k) { return t.at(k); }

// Joins the numbers of all active children instead of stopping at the first. Were swords 4 and 8
// both left on, the result would be "SWORD4SWORD8", which matches no expected look. Relies on
// child 0 being sword 1.
std::string ShownSword() {
    eng::GameObject* swords = KnightController::Instance->swords;
    std::string shown;
    for (std::size_t i = 0; i < swords->childCount(); ++i)
        if (swords->GetChild(i).activeSelf()) shown += "SWORD" + std::to_string(i + 1);
    return shown;
}

// Same idea as ShownSword(), but with the children's own names: two pets visible at once give a
// joined name that fails the comparison, and none gives an empty string.
std::string ShownPet() {
    eng::GameObject& pets = PetsController::Instance->gameObject();
    std::string shown;
    for (std::size_t i = 0; i < pets.childCount(); ++i)
        if (pets.GetChild(i).activeSelf()) shown += pets.GetChild(i).name();
    return shown;
}

// Pet prices are separate constants, not a table keyed by name, so only the two pets used in
// Families() are mapped. Another pet in that row needs a branch here and in PetLevel(), or it gets
// -1.
int PetPrice(const Constants& c, const std::string& k) {
    return k == "MOUSE" ? c.MOUSE_UNLOCK_MONEY : k == "GORIG" ? c.GORIG_UNLOCK_MONEY : -1;
}
int PetLevel(const Constants& c, const std::string& k) {
    return k == "MOUSE" ? c.MOUSE_REQUIRED_LEVEL : k == "GORIG" ? c.GORIG_REQUIRED_LEVEL : -1;
}

// One row per shop, and every looping test runs over all six. A new row must keep key, slot and
// look in step: GLOVE2 goes with slot 1 and "glove2". The gloves row lists the higher key first,
// so there the second item sits below the first.
std::vector<Family> Families() {
    return {
        {"swords", [] { return SwordShopManager::Instance; }, "SWORD3", "SWORD8", 2, 7,
         &KIC::isSwordUnlockeds, &KIC::sword, "SWORD1",
         [](auto& c, auto& k) { return In(c.SWORDS_PRICE, k); },
         [](auto& c, auto& k) { return In(c.SWORDS_REQUIRED_LEVEL, k); }, ShownSword, "SWORD8", "SWORD1",
         &GameInfos::sword},
        {"helmets", [] { return HelmetShopManager::Instance; }, "HELMET1", "HELMET7", 0, 6,
         &KIC::isHelmetUnlockeds, &KIC::helmet, "N.A",
         [](auto& c, auto& k) { return In(c.HELMETS_PRICE, k); },
         [](auto& c, auto& k) { return In(c.HELMETS_REQUIRED_LEVEL, k); },
         [] { return SkinLoader::Instance->helmet; }, "helmet7", "helmet0", &GameInfos::helmet},
        {"armors", [] { return ArmorShopManager::Instance; }, "ARMOR2", "ARMOR5", 1, 4,
         &KIC::isArmorUnlockeds, &KIC::armor, "N.A", [](auto& c, auto& k) { return In(c.ARMORS_PRICE, k); },
         [](auto& c, auto& k) { return In(c.ARMORS_REQUIRED_LEVEL, k); },
         [] { return SkinLoader::Instance->armor; }, "armor5", "armor0", &GameInfos::armor},
        {"boots", [] { return BootShopManager::Instance; }, "BOOT1", "BOOT4", 0, 3, &KIC::isBootUnlockeds,
         &KIC::boot, "N.A", [](auto& c, auto& k) { return In(c.BOOTS_PRICE, k); },
         [](auto& c, auto& k) { return In(c.BOOTS_REQUIRED_LEVEL, k); },
         [] { return SkinLoader::Instance->boot; }, "boot4", "boot0", &GameInfos::boot},
        {"gloves", [] { return GloveShopManager::Instance; }, "GLOVE5", "GLOVE2", 4, 1,
         &KIC::isGloveUnlockeds, &KIC::glove, "N.A", [](auto& c, auto& k) { return In(c.GLOVES_PRICE, k); },
         [](auto& c, auto& k) { return In(c.GLOVES_REQUIRED_LEVEL, k); },
         [] { return SkinLoader::Instance->glove; }, "glove2", "glove0", &GameInfos::glove},
        {"pets", [] { return PetShopManager::Instance; }, "MOUSE", "GORIG", 1, 5, &KIC::isPetUnlockeds,
         &KIC::pet, "N.A", PetPrice, PetLevel, ShownPet, "pet-gorig", "", &GameInfos::pet},
    };
}

// The position in keys() is also the index that TagText(), BuyText(), DetailText() and NameText()
// take. An unknown key records a failure and returns 0, so the test goes on with card 0 and later
// messages may be about the wrong card.
std::size_t CardOf(ItemShopManager& shop, const std::string& key) {
    for (std::size_t i = 0; i < shop.keys().size(); ++i)
        if (shop.keys()[i] == key) return i;
    ADD_FAILURE() << "no card " << key;
    return 0;
}

class ItemShopsTest : public ShopTest {
protected:
    // Writes the flag straight into the profile: no coins are spent and no save is made, so the
    // saves() counts in the tests hold only what the shop's own buttons did.
    void Own(const Family& f, std::size_t slot) { (*(profile().*f.owned))[slot] = true; }
};

// Every card says, before any press, what the item costs (a coin and the digits) or that it is
// owned or worn, and what stops a buy: too low a level comes first, then too few coins.
TEST_F(ItemShopsTest, EachCardShowsItsPriceOrThatItIsOwnedOrWornAndWhatStopsABuy) {
    struct Case {
        const char* what;
        // How far below the item's own level and price the player is. With a required level of 5,
        // levelShort 1 gives a level 4 player; 0 means exactly enough, which must pass.
        int levelShort, coinsShort;
        bool owned, worn;
        std::string tag;  // empty: the price
        // Empty means the line saying what is missing must be hidden altogether, not just blank.
        std::string need;
    };
    for (const Family& f : Families()) {
        SCOPED_TRACE(f.name);
        const int price = f.price(table(), f.second);
        const int level = f.level(table(), f.second);
        // The two mixed rows fix the order of the rules. Short of both shows the level and not the
        // coins, and an owned item shows no need at all even though the player is short of both.
        const std::vector<Case> cases = {
            {"can be bought", 0, 0, false, false, "", ""},
            {"one coin short", 0, 1, false, false, "", "Not enough coins"},
            {"one level short", 1, 0, false, false, "", "Reach level " + std::to_string(level)},
            {"short of both", 1, 1, false, false, "", "Reach level " + std::to_string(level)},
            {"owned", 1, 1, true, false, "Owned", ""},
            {"worn", 0, 0, true, true, "Worn", ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Build();
            ItemShopManager& shop = *f.shop();
            const std::size_t card = CardOf(shop, f.second);
            // The profile is filled before OpenShop(), so the cards are checked against the state
            // of this case and not the one Build() left.
            profile().totalCoins = price - c.coinsShort;
            profile().level = level - c.levelShort;
            if (c.owned) Own(f, f.secondSlot);
            if (c.worn) profile().*f.worn = f.second;
            shop.OpenShop();
            eng::Text* tag = shop.TagText(card);
            ASSERT_NE(tag, nullptr);
            // The coin picture is a sibling of the tag under one parent. It must go when the tag
            // turns into a word, or a card would read as a coin followed by "Owned".
            const bool coinShown = tag->gameObject().parent()->FindChild("coin")->activeSelf();
            if (c.tag.empty()) {
                // The price turns red on missing coins alone. One level short with enough coins
                // keeps it white; short of both is red here while the need line still names the
                // level.
                ExpectText(tag, std::to_string(price),
                           c.coinsShort ? ShopTexts::kShortRed : ShopTexts::kWhite);
                EXPECT_TRUE(coinShown);
            } else {
                ExpectText(tag, c.tag, c.worn ? ShopTexts::kEquippedGreen : ShopTexts::kWhite);
                EXPECT_FALSE(coinShown);
            }
            eng::Text* need = shop.NeedText(card);
            // The text's parent is what gets switched on and off, so visibility is read there. The
            // wording is compared only when the line is meant to be seen.
            EXPECT_EQ(need->gameObject().parent()->activeSelf(), !c.need.empty());
            if (!c.need.empty()) ExpectText(need, c.need);
        }
    }
}

TEST_F(ItemShopsTest, BuyingWithExactlyThePriceAndLevelOwnsTheItemWithoutWearingIt) {
    for (const Family& f : Families()) {
        SCOPED_TRACE(f.name);
        Build();
        ItemShopManager& shop = *f.shop();
        const std::size_t card = CardOf(shop, f.first);
        const int price = f.price(table(), f.first);
        // Exactly the price and exactly the level: a check written with "greater than" instead of
        // "at least" would refuse this purchase.
        profile().totalCoins = price;
        profile().level = f.level(table(), f.first);
        const std::string wornBefore = profile().*f.worn;
        shop.OpenShop();
        ExpectText(shop.BuyText(card), "BUY");
        shop.ShowDetail(f.first);
        ExpectText(shop.DetailText(card), std::to_string(price), ShopTexts::kWhite);

        // The item is not owned yet, so this press buys. The same call on an owned item puts it
        // on, which is why the worn value is compared with the copy taken before.
        shop.OnButtonBuyPressed(f.first);

        EXPECT_TRUE((*(profile().*f.owned))[f.firstSlot]);
        EXPECT_EQ(profile().totalCoins, 0);
        // One purchase, one save. The count is 1 for every family in the loop, so it has to start
        // from zero at each Build().
        EXPECT_EQ(saves(), 1);
        EXPECT_EQ(profile().*f.worn, wornBefore);
        // ShowDetail() is not called again: the purchase itself must turn the open detail from the
        // price to EQUIP and the card from BUY to INFO.
        ExpectText(shop.DetailText(card), "EQUIP", ShopTexts::kEquipBlue);
        ExpectText(shop.BuyText(card), "INFO");
        ExpectText(shop.txtCoins, "0");
        EXPECT_FALSE(Shown(shop.imgNotifyPanel));
        const GameInfos saved = Saved();
        // The saved total is 0 too, so the save was written after the price was taken off and not
        // before.
        EXPECT_EQ(saved.totalCoins, 0);
    }
}

TEST_F(ItemShopsTest, ARefusedPurchaseShowsWhyAndChangesNothing) {
    struct Case {
        int coinsShort, levelsShort;
        bool levelMessage;
    } cases[] = {{1, 0, false}, {0, 1, true}, {1, 1, true}, {5000, 3, true}};
    for (const Family& f : Families()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + " coins short " + std::to_string(c.coinsShort) +
                         ", levels short " + std::to_string(c.levelsShort));
            Build();
            ItemShopManager& shop = *f.shop();
            const int price = f.price(table(), f.second);
            const int level = f.level(table(), f.second);
            // The 5000 case can ask for more than the item costs, so the total stops at 0: a price
            // of 1200 would give 0 coins and not -3800.
            profile().totalCoins = std::max(0, price - c.coinsShort);
            profile().level = level - c.levelsShort;
            const int coins = profile().totalCoins;
            // auto makes a copy here, so the whole array is compared afterwards and a wrong slot
            // being unlocked would show up as well.
            const auto ownedBefore = *(profile().*f.owned);

            shop.OnButtonBuyPressed(f.second);

            EXPECT_TRUE(Shown(shop.imgNotifyPanel));
            // Level is checked before coins, as on the cards: the case one short of both must give
            // the level message.
            ExpectText(shop.txtNotify, c.levelMessage ? "Reach level " + std::to_string(level) + " to buy"
                                                      : "Don't have enough coins");
            EXPECT_EQ(*(profile().*f.owned), ownedBefore);
            EXPECT_EQ(profile().totalCoins, coins);
            EXPECT_EQ(saves(), 0);
            ExpectText(shop.BuyText(CardOf(shop, f.second)), "BUY");

            shop.OnButtonCloseNotifyPressed();
            EXPECT_FALSE(Shown(shop.imgNotifyPanel));
        }
    }
}

TEST_F(ItemShopsTest, EquippingOneItemHighlightsItAloneAndUnequippingLeavesTheEmptyValue) {
    for (const Family& f : Families()) {
        SCOPED_TRACE(f.name);
        Build();
        ItemShopManager& shop = *f.shop();
        // A name of another shop, to see it is left alone.
        ItemShopManager* other = f.shop() == PetShopManager::Instance
                                     ? static_cast<ItemShopManager*>(HelmetShopManager::Instance)
                                     : PetShopManager::Instance;
        // Paints a name in a shop that is not under test, the helmets for the pet row and the pets
        // for the rest. If equipping repainted names beyond its own shop, this green would be
        // lost.
        other->NameText(0)->SetColor(ShopTexts::kEquippedGreen);
        Own(f, f.firstSlot);
        Own(f, f.secondSlot);
        const std::size_t a = CardOf(shop, f.first), b = CardOf(shop, f.second);
        shop.OpenShop();
        shop.ShowDetail(f.first);
        ExpectText(shop.DetailText(a), "EQUIP", ShopTexts::kEquipBlue);

        shop.OnButtonBuyPressed(f.first);
        // Puts the second item on while the first is still worn. The swap needs no unequip in
        // between and counts as one save, so two presses make two saves.
        shop.OnButtonBuyPressed(f.second);
        EXPECT_EQ(profile().*f.worn, f.second);
        EXPECT_EQ(f.look(), f.secondLook);
        for (std::size_t i = 0; i < shop.keys().size(); ++i)
            EXPECT_EQ(shop.NameText(i)->color(), i == b ? ShopTexts::kEquippedGreen : ShopTexts::kWhite) << i;
        ExpectText(shop.DetailText(b), "UNEQUIP", ShopTexts::kUnequipRed);
        EXPECT_EQ(other->NameText(0)->color(), ShopTexts::kEquippedGreen);
        EXPECT_EQ(saves(), 2);
        EXPECT_EQ(Saved().*f.saved, f.second);
        // The label already reads UNEQUIP, so it is spoiled first; otherwise the check after
        // ShowDetail() would pass even if that call wrote nothing.
        shop.DetailText(b)->SetText("stale");
        shop.ShowDetail(f.second);
        ExpectText(shop.DetailText(b), "UNEQUIP", ShopTexts::kUnequipRed);
        shop.ShowDetail(f.first);
        ExpectText(shop.DetailText(a), "EQUIP", ShopTexts::kEquipBlue);

        // Third use of the same button: on the worn item it takes it off, which is saved as well.
        // Ownership stays, so the card still says INFO.
        shop.OnButtonBuyPressed(f.second);
        EXPECT_EQ(profile().*f.worn, f.empty);
        EXPECT_EQ(f.look(), f.bareLook);
        ExpectText(shop.DetailText(b), "EQUIP", ShopTexts::kEquipBlue);
        EXPECT_EQ(shop.NameText(b)->color(), ShopTexts::kWhite);
        EXPECT_EQ(saves(), 3);
        EXPECT_EQ(Saved().*f.saved, f.empty);
        ExpectText(shop.BuyText(b), "INFO");
    }
}

TEST_F(ItemShopsTest, KeysTheShopDoesNotSellOnlyRefreshTheCards) {
    for (const Family& f : Families()) {
        for (const char* key : {"SWORD1", "N.A", "", "sword2", "HELMET8", "Gori G", "ARMOR0"}) {
            SCOPED_TRACE(std::string(f.name) + " " + key);
            Build();
            ItemShopManager& shop = *f.shop();
            // The same keys are tried on all six shops, so a key that this shop does sell is
            // skipped; for it a purchase would be right.
            if (std::find(shop.keys().begin(), shop.keys().end(), key) != shop.keys().end()) continue;
            // Plenty of coins and levels, so if nothing is bought it is because of the key and not
            // because the player cannot afford it.
            profile().totalCoins = 500000;
            profile().level = 50;
            shop.BuyText(0)->SetText("stale");
            shop.DetailText(0)->SetText("stale");
            const std::string worn = profile().*f.worn;

            shop.ShowDetail(key);
            shop.OnButtonBuyPressed(key);

            ExpectText(shop.BuyText(0), "BUY");
            // The two spoiled texts tell the refresh apart: the card's button is rewritten to BUY,
            // while the detail keeps "stale" because no item was found to describe.
            ExpectText(shop.DetailText(0), "stale");
            EXPECT_EQ(profile().totalCoins, 500000);
            EXPECT_EQ(profile().*f.worn, worn);
            EXPECT_EQ(saves(), 0);
            EXPECT_FALSE(Shown(shop.imgNotifyPanel));
        }
    }
}

TEST_F(ItemShopsTest, TheStartingSwordIsNotSoldAndComesBackWhenTheWornSwordIsTakenOff) {
    SwordShopManager& shop = *SwordShopManager::Instance;
    EXPECT_EQ(shop.keys().front(), "SWORD2");
    EXPECT_EQ(shop.keys().size(), 7u);
    profile().totalCoins = In(table().SWORDS_PRICE, "SWORD4");
    profile().level = In(table().SWORDS_REQUIRED_LEVEL, "SWORD4");
    shop.OnButtonBuyPressed("SWORD4");  // buys
    shop.OnButtonBuyPressed("SWORD4");  // puts it on
    EXPECT_EQ(ShownSword(), "SWORD4");
    // Three identical presses, three results: buy, put on, take off. Which one happens depends
    // only on the profile at that moment.
    shop.OnButtonBuyPressed("SWORD4");  // takes it off
    EXPECT_EQ(profile().sword, "SWORD1");
    EXPECT_EQ(ShownSword(), "SWORD1");
    EXPECT_EQ(Saved().sword, "SWORD1");
    shop.OnButtonBuyPressed("SWORD1");
    EXPECT_EQ(profile().sword, "SWORD1");
    // Buying, putting on and taking off make three saves. The press on SWORD1 adds none, since the
    // shop has no such key.
    EXPECT_EQ(saves(), 3);
}

TEST_F(ItemShopsTest, APetTakenAlongReplacesTheOneFollowingTheKnight) {
    PetShopManager& shop = *PetShopManager::Instance;
    shop.OpenShop();
    EXPECT_EQ(profile().pet, "N.A");
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(shop.NameText(i)->color(), ShopTexts::kWhite);
    (*profile().isPetUnlockeds)[1] = (*profile().isPetUnlockeds)[5] = true;
    shop.OnButtonBuyPressed("MOUSE");
    EXPECT_EQ(ShownPet(), "pet-mouse");
    shop.OnButtonBuyPressed("GORIG");
    // ShownPet() joins the names of all visible pets, so this exact match also proves that the
    // mouse was hidden.
    EXPECT_EQ(ShownPet(), "pet-gorig");
    EXPECT_EQ(shop.NameText(5)->color(), ShopTexts::kEquippedGreen);
    EXPECT_EQ(shop.NameText(1)->color(), ShopTexts::kWhite);
    shop.OnButtonBuyPressed("GORIG");
    EXPECT_EQ(ShownPet(), "");
    EXPECT_EQ(Saved().pet, "N.A");
}

// The screens as the player uses them: a card opens the detail through the menu, the detail
// button buys, the message's OK closes it, and the coin counter follows the profile.
TEST_F(ItemShopsTest, TheScreenButtonsReachTheMenuAndTheShops) {
    // Seven coins over the price, so the counter must read 7 after the purchase: a remainder that
    // is neither 0 nor the starting amount.
    profile().AddCoins(In(table().HELMETS_PRICE, "HELMET2") + 7);
    SwordShopManager& swords = *SwordShopManager::Instance;
    // No shop has been opened yet: AddCoins() alone must have brought the counter up to date.
    ExpectText(swords.txtCoins, std::to_string(profile().totalCoins));
    profile().level = In(table().HELMETS_REQUIRED_LEVEL, "HELMET2");

    MenuManager& menu = *MenuManager::Instance;
    // Sets the place by hand instead of walking there; the enter button acts on whatever place the
    // menu holds.
    menu.place = "Shop";
    menu.OnButtonEnterPressed();
    EXPECT_TRUE(Shown(menu.imgShop));
    Click("imgShop/panel", "imgShopHelmetsCategory");
    EXPECT_TRUE(Shown(menu.imgHelmets));
    EXPECT_FALSE(Shown(menu.imgSwords));
    Click("cardHelmet2", "btnInfo");
    ASSERT_TRUE(Shown(menu.imgShopHelmet2Detail));
    HelmetShopManager& helmets = *HelmetShopManager::Instance;
    ExpectText(helmets.DetailText(1), std::to_string(In(table().HELMETS_PRICE, "HELMET2")));
    Click("detailHelmet2", "btnBuy");
    EXPECT_TRUE((*profile().isHelmetUnlockeds)[1]);
    ExpectText(helmets.txtCoins, "7");
    ExpectText(helmets.BuyText(1), "INFO");
    // The helmet is owned since the first click, so the same button now puts it on.
    Click("detailHelmet2", "btnBuy");
    EXPECT_EQ(profile().helmet, "HELMET2");
    EXPECT_EQ(SkinLoader::Instance->helmet, "helmet2");
    Click("detailHelmet2", "btnClose");
    EXPECT_FALSE(Shown(menu.imgShopHelmet2Detail));

    // Only 7 coins are left, so this purchase is refused and brings up the message that the next
    // click closes.
    Click("cardHelmet7", "btnInfo");
    Click("detailHelmet7", "btnBuy");
    EXPECT_TRUE(Shown(helmets.imgNotifyPanel));
    Click("imgShop/panel/imgNotifyPanel", "btnCloseNotify");
    EXPECT_FALSE(Shown(helmets.imgNotifyPanel));
    Click("imgShop/panel", "btnClose");
    EXPECT_FALSE(Shown(menu.imgShop));
}

}  // namespace
}  // namespace shop_test
