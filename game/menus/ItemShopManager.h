#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/menus/CoinShop.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfos.h"
#include "game/profile/ItemCatalog.h"

namespace eng {
class Text;
}  // namespace eng
class KnightInfosController;

// What a shop of things worn one at a time adds to its family's catalog: where the live profile
// keeps what is owned and worn, and how the knight shows the item worn.
struct ItemFamily {
    const ItemCatalog* catalog;
    BoolArray KnightInfosController::*owned;
    std::string KnightInfosController::*worn;
    // Shows the choice on the knight right after `worn` changed: `skin` is the new item's key
    // in lower case, or `bareLook` when it was taken off.
    void (*wear)(std::string_view skin);
    std::string_view bareLook;
};

// A shop of things bought once and then worn or taken along, one at a time: the five
// equipment shops and the pet shop. Each card shows "BUY" or "INFO", the worn item's name is
// green, and the detail panel's button buys (a price), equips or unequips the item. The shop
// keeps nothing of its own: every refresh reads the profile, and every change is saved at once.
class ItemShopManager : public CoinShop {
public:
    // Refreshes the cards' captions and the worn item's highlight.
    void OpenShop();
    // "INFO" on the card of every owned item, "BUY" on the others.
    void ShowTextBuys();
    // The detail button of the item `key`: "UNEQUIP", "EQUIP" or its price. Keys the shop
    // does not sell change nothing.
    void ShowDetail(std::string_view key);
    // The detail button: equips or unequips an owned item, else tries to buy it.
    void OnButtonBuyPressed(std::string_view key);

    // The items in card order.
    std::span<const std::string_view> keys() const { return keys_; }
    const ItemCatalog& catalog() const { return *family_.catalog; }
    // The texts of card i (i below keys().size()): name, card caption, detail caption, for the
    // screen builder to fill card by card.
    eng::Text*& NameText(std::size_t i);
    eng::Text*& BuyText(std::size_t i);
    eng::Text*& DetailText(std::size_t i);
    // On the card too, so a player sees before any press: the price beside a coin, or "Owned"
    // / "Worn"; and, when it cannot be bought yet, why ("Reach level 5", "Not enough coins").
    eng::Text*& TagText(std::size_t i);
    eng::Text*& NeedText(std::size_t i);

protected:
    explicit ItemShopManager(const ItemFamily& family);

    // Green for the item worn, white for the rest.
    void ShowCurrentItem();

private:
    struct Card {
        eng::Text* name = nullptr;
        eng::Text* buy = nullptr;
        eng::Text* detail = nullptr;
        eng::Text* tag = nullptr;
        eng::Text* need = nullptr;
    };
    void ShowCardTags(KnightInfosController& profile);

    Card& CardAt(std::size_t i);
    std::optional<std::size_t> IndexOf(std::string_view key) const;
    bool IsOwned(KnightInfosController& profile, std::size_t i) const;
    int Price(const Constants& table, std::size_t i) const;
    int RequiredLevel(const Constants& table, std::size_t i) const;
    void Wear(std::string_view skin) const;

    ItemFamily family_;
    std::vector<std::string_view> keys_;
    std::vector<Card> cards_;
};
