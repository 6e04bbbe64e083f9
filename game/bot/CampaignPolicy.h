#pragma once
#include <optional>
#include <string>

#include "game/profile/GameInfos.h"

class Constants;

// What the campaign player buys between battles: one choice at a time, read from the profile
// as it is now, so the player can press it through the shop's screens and ask again.
//
// Every rule of the policy lives in CampaignPolicy.cpp.
struct CampaignPurchase {
    // The building whose screen sells it ("Skill", "Shop" or "Pet"), the tab to choose there
    // ("Skills", "Abilities", "Swords", ..., empty for the pet screen), and the argument of the
    // card that opens its detail panel ("Attack", "Attack3", "Sword2", "Gori G").
    std::string place;
    std::string tab;
    std::string card;
    std::string key;     // the shop's own key ("ATTACK", "SWORD2", "GORIG")
    int price = 0;       // 0 when it is only worn, not bought
    bool equip = false;  // owned already: the press puts it on
    // For the report: "SWORD2", "equip SWORD2", "ATTACK 3".
    std::string Label() const;
};

namespace CampaignPolicy {

// The next purchase for `profile`, or nothing when no choice is affordable.
std::optional<CampaignPurchase> Next(const GameInfos& profile, const Constants& table);

}  // namespace CampaignPolicy
