/*
 * Gives the coin shops their notices, purchase checks, payment and unlock flags. A shop checks
 * first, then changes the profile, and calls Pay last, because Pay saves whatever the profile
 * holds.
 */
#include "game/menus/CoinShop.h"

#include <memory>
#include <vector>

#include "game/menus/ShopTexts.h"
#include "game/profile/KnightInfosController.h"

void CoinShop::CloseNotifyPanel() { ShopTexts::Show(imgNotifyPanel, false); }

void CoinShop::OnButtonCloseNotifyPressed() { ShopTexts::Show(imgNotifyPanel, false); }

void CoinShop::Notify(std::string_view message) { ShopTexts::Notify(imgNotifyPanel, txtNotify, message); }

bool CoinShop::CanPay(int coins, int price) {
    if (coins < price) Notify(ShopTexts::kNotEnoughCoins);
    return coins >= price;
}

bool CoinShop::CanBuy(int coins, int price, int knightLevel, int requiredLevel) {
    // Both checks run, so a missing level replaces the coin notice.
    const bool paid = CanPay(coins, price);
    if (knightLevel < requiredLevel) Notify(ShopTexts::ReachLevel(requiredLevel));
    return paid && knightLevel >= requiredLevel;
}

void CoinShop::Pay(KnightInfosController& profile, int coins, int price) {
    // Uses the coin count the caller read earlier, so totalCoins must not change in between.
    profile.totalCoins = coins - price;
    profile.SaveGame();
    ShopTexts::ShowCoins(txtCoins, profile);
}

bool CoinShop::IsSet(const BoolArray& flags, std::size_t slot) {
    return flags && slot < flags->size() && (*flags)[slot];
}

void CoinShop::Set(BoolArray& flags, std::size_t slot) {
    if (!flags) flags = std::make_shared<std::vector<bool>>();
    // Setting slot 4 of a two-element array grows it to five, with slots 2 and 3 false.
    if (flags->size() <= slot) flags->resize(slot + 1, false);
    (*flags)[slot] = true;
}
