/*
 * Runs any shop whose ItemFamily names a catalog and the two profile fields for owned and worn
 * items. Card i, keys_[i] and catalog item i are the same item, so one index serves captions,
 * prices and ownership. A press on the detail button goes through OnButtonBuyPressed, which
 * changes the profile first and then redraws the cards from it. Without a live profile the
 * refreshes and the button do nothing.
 */
#include "game/menus/ItemShopManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

#include <cctype>

#include "engine/core/Log.h"
#include "game/menus/ShopTexts.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

namespace {

std::string Lower(std::string_view key) {
    std::string s(key);
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// One card is made per catalog item, its texts null until the screen builder fills them. keys_
// holds views, so the catalog's key text must outlive the shop.
ItemShopManager::ItemShopManager(const ItemFamily& family)
    : family_(family), cards_(family.catalog->items.size()) {
    const ItemCatalog& c = *family.catalog;
    ENG_ASSERT(family.owned && family.worn, "ItemShopManager: a family needs its owned and worn fields");
    // Prices and levels come either from the two table fields together or from one costs entry per
    // item.
    ENG_ASSERT((c.prices && c.levels) || c.costs.size() == c.items.size(),
               "ItemShopManager: a family needs a price and a level for every item");
    for (const CatalogItem& item : c.items) keys_.push_back(item.key);
}

// Hands out a reference so that the accessors below let the builder assign the card's pointers
// directly.
ItemShopManager::Card& ItemShopManager::CardAt(std::size_t i) {
    ENG_ASSERT(i < cards_.size(), "ItemShopManager: no such card");
    return cards_[i];
}

eng::Text*& ItemShopManager::NameText(std::size_t i) { return CardAt(i).name; }
eng::Text*& ItemShopManager::BuyText(std::size_t i) { return CardAt(i).buy; }
eng::Text*& ItemShopManager::TagText(std::size_t i) { return CardAt(i).tag; }
eng::Text*& ItemShopManager::NeedText(std::size_t i) { return CardAt(i).need; }

eng::Text*& ItemShopManager::DetailText(std::size_t i) { return CardAt(i).detail; }

std::optional<std::size_t> ItemShopManager::IndexOf(std::string_view key) const {
    return family_.catalog->IndexOf(key);
}

bool ItemShopManager::IsOwned(KnightInfosController& profile, std::size_t i) const {
    // The family's items may start partway into the owned array: with a firstSlot of 1, card 0
    // reads slot 1.
    return IsSet(profile.*family_.owned, family_.catalog->firstSlot + i);
}

int ItemShopManager::Price(const Constants& table, std::size_t i) const {
    return family_.catalog->Price(table, i);
}

int ItemShopManager::RequiredLevel(const Constants& table, std::size_t i) const {
    return family_.catalog->RequiredLevel(table, i);
}

void ItemShopManager::Wear(std::string_view skin) const {
    if (family_.wear) family_.wear(skin);
}

void ItemShopManager::OpenShop() {
    ShowTextBuys();
    ShowCurrentItem();
}

// Also redraws the tags, since what is owned decides both.
void ItemShopManager::ShowTextBuys() {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    for (std::size_t i = 0; i < cards_.size(); ++i)
        ShopTexts::Set(cards_[i].buy, IsOwned(*profile, i) ? "INFO" : "BUY");
    ShowCardTags(*profile);
}

// Level comes before coins in the reason shown. For an item at 80 coins and level 5, a knight with
// 50 coins at level 3 sees a red 80 and "Reach level 5"; once at level 5 he sees "Not enough
// coins". With 80 coins or more the price is white.
void ItemShopManager::ShowCardTags(KnightInfosController& profile) {
    const Constants& table = Constants::Table();
    const std::string& worn = profile.*family_.worn;
    for (std::size_t i = 0; i < cards_.size(); ++i) {
        const Card& c = cards_[i];
        std::string_view need;
        // need is only a view, so the built string has to live until the Set call below.
        std::string reach;
        if (IsOwned(profile, i)) {
            if (worn == keys_[i])
                ShopTexts::Set(c.tag, "Worn", ShopTexts::kEquippedGreen);
            else
                ShopTexts::Set(c.tag, "Owned", ShopTexts::kWhite);
        } else {
            const int price = Price(table, i);
            const bool dear = profile.totalCoins < price;
            ShopTexts::SetPrice(c.tag, price, dear ? ShopTexts::kShortRed : ShopTexts::kWhite);
            if (profile.level < RequiredLevel(table, i)) {
                reach = "Reach level " + std::to_string(RequiredLevel(table, i));
                need = reach;
            } else if (dear) {
                need = "Not enough coins";
            }
        }
        ShopTexts::Set(c.need, need);
        // The text's parent is hidden along with it, so no empty backing stays on the card.
        if (c.need) ShopTexts::Show(c.need->gameObject().parent(), !need.empty());
    }
}

void ItemShopManager::ShowCurrentItem() {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    // When the worn value matches no key, as after unequipping, every name turns white.
    const std::string& worn = profile->*family_.worn;
    for (std::size_t i = 0; i < cards_.size(); ++i)
        ShopTexts::Paint(cards_[i].name, worn == keys_[i] ? ShopTexts::kEquippedGreen : ShopTexts::kWhite);
}

void ItemShopManager::ShowDetail(std::string_view key) {
    KnightInfosController* profile = KnightInfosController::Instance;
    const std::optional<std::size_t> i = IndexOf(key);
    // An unknown key stops here, before it could index a card.
    if (!profile || !i) return;
    eng::Text* caption = cards_[*i].detail;
    if (!IsOwned(*profile, *i))
        ShopTexts::SetPrice(caption, Price(Constants::Table(), *i), ShopTexts::kWhite);
    else if (profile->*family_.worn == key)
        ShopTexts::Set(caption, "UNEQUIP", ShopTexts::kUnequipRed);
    else
        ShopTexts::Set(caption, "EQUIP", ShopTexts::kEquipBlue);
}

// One button does three jobs, picked by the profile and not by the caption: an item worn is taken
// off, one owned is put on, any other is bought if CanBuy agrees. The equip branches save and
// return, so they never reach the purchase code.
void ItemShopManager::OnButtonBuyPressed(std::string_view key) {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    const int coins = profile->totalCoins;
    const int knightLevel = profile->level;
    const std::optional<std::size_t> i = IndexOf(key);
    if (!i) {
        ShowTextBuys();
        return;
    }
    eng::Text* caption = cards_[*i].detail;

    if (IsOwned(*profile, *i)) {
        std::string& worn = profile->*family_.worn;
        if (worn == key) {
            // The profile gets the catalog's own value for nothing worn, while the knight gets
            // bareLook; the two need not be the same string.
            worn = std::string(family_.catalog->emptyValue);
            Wear(family_.bareLook);
            ShopTexts::Paint(cards_[*i].name, ShopTexts::kWhite);
            ShopTexts::Set(caption, "EQUIP", ShopTexts::kEquipBlue);
        } else {
            worn = std::string(key);
            // The profile keeps the key as written, but the skin is asked for in lower case:
            // "HELMET2" is worn as "helmet2".
            Wear(Lower(key));
            // Painting every name also clears the green from the item worn before, with no need to
            // look up which it was.
            for (std::size_t j = 0; j < cards_.size(); ++j)
                ShopTexts::Paint(cards_[j].name, j == *i ? ShopTexts::kEquippedGreen : ShopTexts::kWhite);
            ShopTexts::Set(caption, "UNEQUIP", ShopTexts::kUnequipRed);
        }
        profile->SaveGame();
        ShowTextBuys();
        return;
    }

    const Constants& table = Constants::Table();
    const int price = Price(table, *i);
    const int requiredLevel = RequiredLevel(table, *i);
    if (CanBuy(coins, price, knightLevel, requiredLevel)) {
        // The slot is marked before Pay runs, so whatever Pay does with the profile finds the item
        // already owned.
        Set(profile->*family_.owned, family_.catalog->firstSlot + *i);
        Pay(*profile, coins, price);
        // Buying does not put the item on: the caption offers that for the next press.
        ShopTexts::Set(caption, "EQUIP", ShopTexts::kEquipBlue);
    }
    // Runs after a refused purchase too. After a successful one every card needs it, as fewer
    // coins can make other prices too dear.
    ShowTextBuys();
}
