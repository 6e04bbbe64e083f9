/*
 * Describes what the kingdom sells as constant data and answers three questions about it: an
 * item's price, its required level and its index. Each catalog pairs a list of items with pointers
 * to members, so it holds no player state and no prices of its own; the caller supplies the
 * Constants, and the GameInfos pointers are applied to whichever record is at hand. Gear finds its
 * costs in tables keyed by item, pets in a parallel list of fields. An item's position in its list
 * also decides its slot in the saved owned array, so the order of the lists is part of the save
 * format.
 */
#include "game/profile/ItemCatalog.h"

// The index i counts cards, not owned slots, and is not checked, so it must be below items.size().
int ItemCatalog::Price(const Constants& table, std::size_t i) const {
    // For kSwords with i = 0 this looks up "SWORD2" in SWORDS_PRICE; the item's key joins the two,
    // so the order of the table does not matter.
    if (prices) return Constants::Lookup(table.*prices, items[i].key);
    // The subscript and the dot bind tighter than .*, so this picks the field pointer first and
    // then applies it to table. For kPets with i = 2 it reads GECKO_UNLOCK_MONEY.
    return table.*costs[i].price;
}

// Tests levels rather than prices, so the two are chosen independently; costs must have an entry
// for each item as soon as either pointer is null.
int ItemCatalog::RequiredLevel(const Constants& table, std::size_t i) const {
    if (levels) return Constants::Lookup(table.*levels, items[i].key);
    return table.*costs[i].level;
}

// Compares keys exactly, letter case included, and returns the card index; add firstSlot to reach
// the owned slot. "SWORD4" gives 2, which is slot 3.
std::optional<std::size_t> ItemCatalog::IndexOf(std::string_view key) const {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].key == key) return i;
    // An empty value such as "N.A" or "SWORD1" ends here too, because it is not among the items
    // for sale.
    return std::nullopt;
}

namespace ItemCatalogs {
namespace {

// Append new swords at the end: inserting one in the middle would shift the later ones onto other
// slots of existing saves. SWORD8 has index 6 and so slot 7.
constexpr CatalogItem kSwordItems[] = {
    {"SWORD2", "Sword2", "Long Sword", "Graphic/UI/Shop/sword2"},
    {"SWORD3", "Sword3", "Bronze Sword", "Graphic/UI/Shop/sword3"},
    {"SWORD4", "Sword4", "Silver Sword", "Graphic/UI/Shop/sword4"},
    {"SWORD5", "Sword5", "Flame Sword", "Graphic/UI/Shop/sword5"},
    {"SWORD6", "Sword6", "Frost Sword", "Graphic/UI/Shop/sword6"},
    {"SWORD7", "Sword7", "Golden Sword", "Graphic/UI/Shop/sword7"},
    {"SWORD8", "Sword8", "Void Sword", "Graphic/UI/Shop/sword8"},
};
// Numbering starts at 1 because no helmet is worn at the start, so HELMET1 sits in slot 0.
constexpr CatalogItem kHelmetItems[] = {
    {"HELMET1", "Helmet1", "Leather Cap", "Graphic/UI/Shop/helmet1"},
    {"HELMET2", "Helmet2", "Iron Kettle", "Graphic/UI/Shop/helmet2"},
    {"HELMET3", "Helmet3", "Plumed Helm", "Graphic/UI/Shop/helmet3"},
    {"HELMET4", "Helmet4", "Great Helm", "Graphic/UI/Shop/helmet4"},
    {"HELMET5", "Helmet5", "Winged Helm", "Graphic/UI/Shop/helmet5"},
    {"HELMET6", "Helmet6", "Golden Helm", "Graphic/UI/Shop/helmet6"},
    {"HELMET7", "Helmet7", "King's Hood", "Graphic/UI/Shop/helmet7"},
};
constexpr CatalogItem kArmorItems[] = {
    {"ARMOR1", "Armor1", "Leather Vest", "Graphic/UI/Shop/armor1"},
    {"ARMOR2", "Armor2", "Chain Mail", "Graphic/UI/Shop/armor2"},
    {"ARMOR3", "Armor3", "Steel Plate", "Graphic/UI/Shop/armor3"},
    {"ARMOR4", "Armor4", "Crusader Plate", "Graphic/UI/Shop/armor4"},
    {"ARMOR5", "Armor5", "Golden Plate", "Graphic/UI/Shop/armor5"},
};
constexpr CatalogItem kBootItems[] = {
    {"BOOT1", "Boot1", "Leather Boots", "Graphic/UI/Shop/boot1"},
    {"BOOT2", "Boot2", "Iron Boots", "Graphic/UI/Shop/boot2"},
    {"BOOT3", "Boot3", "Steel Greaves", "Graphic/UI/Shop/boot3"},
    {"BOOT4", "Boot4", "Knight Greaves", "Graphic/UI/Shop/boot4"},
    {"BOOT5", "Boot5", "Golden Greaves", "Graphic/UI/Shop/boot5"},
};
constexpr CatalogItem kGloveItems[] = {
    {"GLOVE1", "Glove1", "Leather Gloves", "Graphic/UI/Shop/glove1"},
    {"GLOVE2", "Glove2", "Iron Gauntlets", "Graphic/UI/Shop/glove2"},
    {"GLOVE3", "Glove3", "Steel Gauntlets", "Graphic/UI/Shop/glove3"},
    {"GLOVE4", "Glove4", "Knight Gauntlets", "Graphic/UI/Shop/glove4"},
    {"GLOVE5", "Glove5", "Golden Gauntlets", "Graphic/UI/Shop/glove5"},
};
// A pet's card goes by its name.
constexpr CatalogItem kPetItems[] = {
    {"HECKY", "Hecky", "Hecky", "Graphic/Pets/Hecky/icon"},
    {"MOUSE", "Mouse", "Mouse", "Graphic/Pets/Mouse/icon"},
    {"GECKO", "Gecko", "Gecko", "Graphic/Pets/Gecko/icon"},
    {"TURTY", "Turty", "Turty", "Graphic/Pets/Turty/icon"},
    {"GORI", "Gori", "Gori", "Graphic/Pets/Gori/icon"},
    {"GORIG", "Gori G", "Gori G", "Graphic/Pets/GoriG/icon"},
};
// Each pet has its own price and level fields.
constexpr ItemCost kPetCosts[] = {
    {&Constants::HECKY_UNLOCK_MONEY, &Constants::HECKY_REQUIRED_LEVEL},
    {&Constants::MOUSE_UNLOCK_MONEY, &Constants::MOUSE_REQUIRED_LEVEL},
    {&Constants::GECKO_UNLOCK_MONEY, &Constants::GECKO_REQUIRED_LEVEL},
    {&Constants::TURTY_UNLOCK_MONEY, &Constants::TURTY_REQUIRED_LEVEL},
    {&Constants::GORI_UNLOCK_MONEY, &Constants::GORI_REQUIRED_LEVEL},
    {&Constants::GORIG_UNLOCK_MONEY, &Constants::GORIG_REQUIRED_LEVEL},
};
// Catches a pet added to one list only. It cannot catch a different order, which would give pets
// each other's costs.
static_assert(std::size(kPetCosts) == std::size(kPetItems));

}  // namespace

// Sword n sits in slot n - 1: slot 0 is the starting sword, never sold.
const ItemCatalog kSwords{"Shop",
                          "Swords",
                          kSwordItems,
                          1,
                          &GameInfos::isSwordUnlockeds,
                          &GameInfos::sword,
                          "SWORD1",
                          &Constants::SWORDS_PRICE,
                          &Constants::SWORDS_REQUIRED_LEVEL,
                          {}};
const ItemCatalog kHelmets{"Shop",
                           "Helmets",
                           kHelmetItems,
                           0,
                           &GameInfos::isHelmetUnlockeds,
                           &GameInfos::helmet,
                           "N.A",
                           &Constants::HELMETS_PRICE,
                           &Constants::HELMETS_REQUIRED_LEVEL,
                           {}};
const ItemCatalog kArmors{"Shop",
                          "Armors",
                          kArmorItems,
                          0,
                          &GameInfos::isArmorUnlockeds,
                          &GameInfos::armor,
                          "N.A",
                          &Constants::ARMORS_PRICE,
                          &Constants::ARMORS_REQUIRED_LEVEL,
                          {}};
const ItemCatalog kBoots{"Shop",
                         "Boots",
                         kBootItems,
                         0,
                         &GameInfos::isBootUnlockeds,
                         &GameInfos::boot,
                         "N.A",
                         &Constants::BOOTS_PRICE,
                         &Constants::BOOTS_REQUIRED_LEVEL,
                         {}};
const ItemCatalog kGloves{"Shop",
                          "Gloves",
                          kGloveItems,
                          0,
                          &GameInfos::isGloveUnlockeds,
                          &GameInfos::glove,
                          "N.A",
                          &Constants::GLOVES_PRICE,
                          &Constants::GLOVES_REQUIRED_LEVEL,
                          {}};
// The null tables send Price and RequiredLevel to kPetCosts. The slots that follow from this
// order, HECKY 0 to GORIG 5, are also written out as numbers in KnightInfosController's pet
// bonuses, so both must change together.
const ItemCatalog kPets{"Pet",           "",    kPetItems, 0,       &GameInfos::isPetUnlockeds,
                        &GameInfos::pet, "N.A", nullptr,   nullptr, kPetCosts};

}  // namespace ItemCatalogs
