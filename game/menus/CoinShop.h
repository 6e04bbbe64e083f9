#pragma once
#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"
#include "game/profile/GameInfos.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class KnightInfosController;

// What every shop of the kingdom shares: a coin counter, a message panel that says why a
// purchase is refused, and the one way of paying.
class CoinShop : public eng::Component {
public:
    void CloseNotifyPanel();
    void OnButtonCloseNotifyPressed();

    // Scene content.
    eng::Text* txtCoins = nullptr;
    eng::GameObject* imgNotifyPanel = nullptr;
    eng::Text* txtNotify = nullptr;

protected:
    // Puts `message` up on the panel.
    void Notify(std::string_view message);
    // Whether the player can pay; if not, says so.
    bool CanPay(int coins, int price);
    // Whether the player can pay and has the level; if not, puts up why. The level message is
    // the one left up when both checks fail.
    bool CanBuy(int coins, int price, int knightLevel, int requiredLevel);
    // Takes `price` from `coins`, saves, and shows the new total on every coin display.
    void Pay(KnightInfosController& profile, int coins, int price);

    // Slot `slot` of an owned or unlocked array; slots past its end are not set.
    static bool IsSet(const BoolArray& flags, std::size_t slot);
    // Sets it; a record from an older save may be short, so the array grows if it must.
    static void Set(BoolArray& flags, std::size_t slot);
};
