#include "game/menus/ItemShopManager.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "game/menus/ShopTexts.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

namespace {

std::string Lower(std::string_view key) {
    std::string s(key);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

ItemShopManager::ItemShopManager(std::span<const std::string_view> keys, std::size_t firstSlot,
                                 std::string_view emptyValue)
    : keys_(keys), firstSlot_(firstSlot), emptyValue_(emptyValue) {}

std::optional<std::size_t> ItemShopManager::IndexOf(std::string_view key) const {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return i;
    return std::nullopt;
}

bool ItemShopManager::IsOwned(KnightInfosController& profile, std::size_t i) const {
    const BoolArray& owned = Owned(profile);
    const std::size_t slot = firstSlot_ + i;
    return owned && slot < owned->size() && (*owned)[slot];
}

void ItemShopManager::OpenShop() {
    ShowTextBuys();
    ShowCurrentItem();
}

void ItemShopManager::ShowTextBuys() {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    for (std::size_t i = 0; i < keys_.size(); ++i)
        ShopTexts::Set(BuyText(i), IsOwned(*profile, i) ? "INFO" : "BUY");
}

void ItemShopManager::ShowCurrentItem() {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile) return;
    const std::string& worn = Equipped(*profile);
    for (std::size_t i = 0; i < keys_.size(); ++i)
        ShopTexts::Paint(NameText(i), worn == keys_[i] ? ShopTexts::kEquippedGreen : ShopTexts::kWhite);
}

void ItemShopManager::ShowDetail(std::string_view key) {
    KnightInfosController* profile = KnightInfosController::Instance;
    const std::optional<std::size_t> i = IndexOf(key);
    if (!profile || !i || !Constants::Instance) return;
    eng::Text* caption = DetailText(*i);
    if (!IsOwned(*profile, *i))
        ShopTexts::Set(caption, ShopTexts::Price(Price(*Constants::Instance, key)), ShopTexts::kWhite);
    else if (Equipped(*profile) == key)
        ShopTexts::Set(caption, "UNEQUIP", ShopTexts::kUnequipRed);
    else
        ShopTexts::Set(caption, "EQUIP", ShopTexts::kEquipBlue);
}

void ItemShopManager::OnButtonBuyPressed(std::string_view key) {
    KnightInfosController* profile = KnightInfosController::Instance;
    if (!profile || !Constants::Instance) return;
    const int coins = profile->totalCoins;
    const int knightLevel = profile->level;
    const std::optional<std::size_t> i = IndexOf(key);
    if (!i) {
        ShowTextBuys();
        return;
    }
    eng::Text* caption = DetailText(*i);

    if (IsOwned(*profile, *i)) {
        std::string& worn = Equipped(*profile);
        if (worn == key) {
            worn = std::string(emptyValue_);
            if (!BareLook().empty()) LoadLook(BareLook());
            ShopTexts::Paint(NameText(*i), ShopTexts::kWhite);
            ShopTexts::Set(caption, "EQUIP", ShopTexts::kEquipBlue);
        } else {
            worn = std::string(key);
            LoadLook(Lower(key));
            for (std::size_t j = 0; j < keys_.size(); ++j)
                ShopTexts::Paint(NameText(j), j == *i ? ShopTexts::kEquippedGreen : ShopTexts::kWhite);
            ShopTexts::Set(caption, "UNEQUIP", ShopTexts::kUnequipRed);
        }
        ShowChoice();
        profile->SaveGame();
        ShowTextBuys();
        return;
    }

    const Constants& table = *Constants::Instance;
    const int price = Price(table, key);
    const int requiredLevel = RequiredLevel(table, key);
    // The level message is the one left up when both checks fail.
    if (coins < price) ShopTexts::Notify(imgNotifyPanel, txtNotify, ShopTexts::kNotEnoughCoins);
    if (knightLevel < requiredLevel)
        ShopTexts::Notify(imgNotifyPanel, txtNotify, ShopTexts::ReachLevel(requiredLevel));
    if (coins >= price && knightLevel >= requiredLevel) {
        BoolArray& owned = Owned(*profile);
        const std::size_t slot = firstSlot_ + *i;
        // A record from an older save may be short; the profile pads it, this is a last guard.
        if (!owned) owned = std::make_shared<std::vector<bool>>();
        if (owned->size() <= slot) owned->resize(slot + 1, false);
        (*owned)[slot] = true;
        profile->totalCoins = coins - price;
        profile->SaveGame();
        ShopTexts::ShowCoins(txtCoins, *profile);
        ShopTexts::Set(caption, "EQUIP", ShopTexts::kEquipBlue);
    }
    ShowTextBuys();
}

void ItemShopManager::CloseNotifyPanel() { ShopTexts::Show(imgNotifyPanel, false); }

void ItemShopManager::OnButtonCloseNotifyPressed() { ShopTexts::Show(imgNotifyPanel, false); }
