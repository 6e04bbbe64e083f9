#pragma once
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "game/profile/Constants.h"
#include "game/profile/GameInfos.h"

// One thing the kingdom sells to be worn or taken along: the key the profile saves, the shop's
// name for its card, what a player reads and the picture on its card.
struct CatalogItem {
    std::string_view key;
    std::string_view card;
    std::string_view name;
    std::string_view art;
};

// The price and required knight level of one item, as fields of the tuning table.
struct ItemCost {
    int Constants::*price;
    int Constants::*level;
};

// One family of things worn one at a time (the five kinds of gear, the pets), as the shops, their
// screens and the campaign player all read it: where it is sold, its items in card order, where
// the saved record keeps what is owned and worn, and what each item costs.
struct ItemCatalog {
    std::string_view place;  // the menu's place of its screen
    std::string_view tab;    // its tab on that screen; none for the pets
    std::span<const CatalogItem> items;
    std::size_t firstSlot;  // item i sits in slot firstSlot + i of `owned`
    BoolArray GameInfos::*owned;
    OptString GameInfos::*worn;
    // What `worn` holds when nothing of the family is worn (the starting sword for swords).
    std::string_view emptyValue;
    // Prices and required levels: the family's tables keyed by item, or one field pair per item.
    Constants::IntTable Constants::*prices;
    Constants::IntTable Constants::*levels;
    std::span<const ItemCost> costs;

    int Price(const Constants& table, std::size_t i) const;
    int RequiredLevel(const Constants& table, std::size_t i) const;
    std::optional<std::size_t> IndexOf(std::string_view key) const;
};

namespace ItemCatalogs {
extern const ItemCatalog kSwords;
extern const ItemCatalog kHelmets;
extern const ItemCatalog kArmors;
extern const ItemCatalog kBoots;
extern const ItemCatalog kGloves;
extern const ItemCatalog kPets;
}  // namespace ItemCatalogs
