#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/profile/GameInfos.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class Constants;
class KnightInfosController;

// A shop of things bought once and then worn or taken along, one at a time: the five
// equipment shops and the pet shop. Each card shows "BUY" or "INFO", the worn item's name is
// green, and the detail panel's button buys (a price), equips or unequips the item. The shop
// keeps nothing of its own: every refresh reads the profile, and every change is saved at once.
class ItemShopManager : public eng::Component {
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
    void CloseNotifyPanel();
    void OnButtonCloseNotifyPressed();

    // The items in card order.
    std::span<const std::string_view> keys() const { return keys_; }
    // The texts of card i (i below keys().size()): name, card caption, detail caption. They
    // are the shop's named fields, so a screen builder can fill them card by card.
    virtual eng::Text*& NameText(std::size_t i) = 0;
    virtual eng::Text*& BuyText(std::size_t i) = 0;
    virtual eng::Text*& DetailText(std::size_t i) = 0;

    // Scene content.
    eng::Text* txtCoins = nullptr;
    eng::GameObject* imgNotifyPanel = nullptr;
    eng::Text* txtNotify = nullptr;

protected:
    // `keys` in card order; key i sits in slot firstSlot + i of the owned array.
    ItemShopManager(std::span<const std::string_view> keys, std::size_t firstSlot,
                    std::string_view emptyValue);

    // Green for the item worn, white for the rest.
    void ShowCurrentItem();

    virtual int Price(const Constants& table, std::string_view key) const = 0;
    virtual int RequiredLevel(const Constants& table, std::string_view key) const = 0;
    virtual BoolArray& Owned(KnightInfosController& profile) const = 0;
    virtual std::string& Equipped(KnightInfosController& profile) const = 0;
    // Right after the worn key changed: `skin` is the new item's key in lower case, or the
    // bare look ("helmet0") when it was taken off.
    virtual void LoadLook(std::string_view skin) { (void)skin; }
    // After the highlight and caption follow the change, before it is saved.
    virtual void ShowChoice() {}
    // The bare look of this family ("helmet0"), empty when the family has none.
    virtual std::string_view BareLook() const { return {}; }

private:
    std::optional<std::size_t> IndexOf(std::string_view key) const;
    bool IsOwned(KnightInfosController& profile, std::size_t i) const;

    std::span<const std::string_view> keys_;
    std::size_t firstSlot_;
    std::string_view emptyValue_;
};
