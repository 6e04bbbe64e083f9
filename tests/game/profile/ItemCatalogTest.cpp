// The catalogs the shops, their screens and the campaign player read: every item has its price,
// its level, a slot in the saved record and a picture, and no key or card name repeats.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/core/ContentDir.h"
#include "game/profile/Constants.h"
#include "game/profile/GameInfos.h"
#include "game/profile/ItemCatalog.h"
#include "game/profile/SkillCatalog.h"

namespace {

struct Family {
    const char* name;
    const ItemCatalog* catalog;
};
const Family kFamilies[] = {{"swords", &ItemCatalogs::kSwords}, {"helmets", &ItemCatalogs::kHelmets},
                            {"armors", &ItemCatalogs::kArmors}, {"boots", &ItemCatalogs::kBoots},
                            {"gloves", &ItemCatalogs::kGloves}, {"pets", &ItemCatalogs::kPets}};

TEST(ItemCatalogs, EveryItemHasAPriceALevelASlotAndAPicture) {
    Constants table;
    table.Awake();
    const GameInfos fresh = table.GetDefaultGameInfos();
    for (const Family& f : kFamilies) {
        const ItemCatalog& c = *f.catalog;
        ASSERT_FALSE(c.items.empty()) << f.name;
        const auto& owned = fresh.*c.owned;
        ASSERT_TRUE(owned) << f.name;
        std::set<std::string> keys, cards;
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const CatalogItem& item = c.items[i];
            EXPECT_TRUE(keys.insert(std::string(item.key)).second) << f.name << " repeats " << item.key;
            EXPECT_TRUE(cards.insert(std::string(item.card)).second) << f.name << " repeats " << item.card;
            EXPECT_GT(c.Price(table, i), 0) << item.key;
            EXPECT_GT(c.RequiredLevel(table, i), 0) << item.key;
            EXPECT_LT(c.firstSlot + i, owned->size()) << item.key << " has no slot in the saved record";
            EXPECT_EQ(c.IndexOf(item.key), i);
            EXPECT_TRUE(
                std::filesystem::is_regular_file(eng::ContentDir::File(std::string(item.art) + ".svg")))
                << item.art;
        }
        // What a new profile wears is none of those sold.
        EXPECT_FALSE(c.IndexOf(c.emptyValue)) << f.name;
    }
}

// The skill chain opens in order: each skill's prerequisite comes before it, in a slot the
// saved record has.
TEST(ItemCatalogs, TheSkillChainOpensInOrderWithAPriceAndALevelEach) {
    Constants table;
    table.Awake();
    const GameInfos fresh = table.GetDefaultGameInfos();
    ASSERT_TRUE(fresh.isSkillUnlockeds);
    for (std::size_t i = 0; i < kSkillCatalog.size(); ++i) {
        const SkillEntry& s = kSkillCatalog[i];
        EXPECT_EQ(s.slot, i) << s.key;
        EXPECT_LT(s.slot, fresh.isSkillUnlockeds->size()) << s.key;
        EXPECT_LT(s.prerequisite, static_cast<int>(i)) << s.key;
        EXPECT_GT(table.*s.price, 0) << s.key;
        EXPECT_GT(table.*s.requiredLevel, 0) << s.key;
    }
}

}  // namespace
