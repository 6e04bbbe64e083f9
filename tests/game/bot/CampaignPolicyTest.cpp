// The shopping policy, as a table: a profile in, the next purchase out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/bot/CampaignPolicy.h"
#include "game/profile/Constants.h"

namespace {

// One row of the table: profile edits a default profile, then label and card are compared with the
// purchase the policy picks. With an empty label no purchase may come back, and card is not looked
// at.
struct Case {
    const char* name;
    std::function<void(GameInfos&)> profile;
    const char* label;  // the purchase expected, "" for none
    const char* card;
};

// Every skill and the best of every gear family owned and worn: only a pet is left to buy.
void EveryGearOwnedAndWorn(GameInfos& g) {
    for (std::size_t i = 0; i < 6; ++i) (*g.isSkillUnlockeds)[i] = true;
    // The list holds addresses, so the writes reach the profile itself. Each gear family is filled
    // to its own size, as they need not be equally long.
    for (auto* a : {&g.isSwordUnlockeds, &g.isHelmetUnlockeds, &g.isArmorUnlockeds, &g.isBootUnlockeds,
                    &g.isGloveUnlockeds})
        for (std::size_t i = 0; i < (*a)->size(); ++i) (**a)[i] = true;
    // The best pieces must be worn as well as owned, or the policy could answer with an "equip"
    // step, as in the SWORD3 case below.
    g.sword = "SWORD8", g.helmet = "HELMET7", g.armor = "ARMOR5", g.boot = "BOOT5", g.glove = "GLOVE5";
}

TEST(CampaignPolicyTest, NextPurchase) {
    const Case cases[] = {
        {"a new player with nothing keeps nothing back", [](GameInfos&) {}, "", ""},
        {"first coins go to training, attack first", [](GameInfos& g) { g.totalCoins = 150; }, "ATTACK",
         "Attack"},
        {"the lowest ability is trained next", [](GameInfos& g) { g.totalCoins = 300, g.damageLevel = 1; },
         "HEALTH", "Health"},
        {"a combo strike the level allows comes before gear",
         [](GameInfos& g) { g.level = 4, g.totalCoins = 1500; }, "ATTACK3", "Attack3"},
        {"gear that is affordable is bought", [](GameInfos& g) { g.level = 3, g.totalCoins = 600; }, "GLOVE1",
         "Glove1"},
        {"gear out of reach keeps nothing back: the coins go to training",
         [](GameInfos& g) {
             // Slot 0 holds the first piece of a family, so GLOVE1 and BOOT1 are both owned and
             // worn here and cannot be the answer.
             g.level = 3, g.totalCoins = 250, (*g.isGloveUnlockeds)[0] = true, (*g.isBootUnlockeds)[0] = true,
             g.glove = "GLOVE1", g.boot = "BOOT1";
         },
         "ATTACK", "Attack"},
        {"the best sword allowed is out of reach: the best affordable one is bought",
         [](GameInfos& g) {
             // All combo strikes and skills are already owned, which leaves the swords to decide
             // the outcome.
             g.level = 9, g.totalCoins = 3000, g.comboAttack = 6;
             for (std::size_t i = 0; i < 6; ++i) (*g.isSkillUnlockeds)[i] = true;
         },
         "SWORD2", "Sword2"},
        {"a pet below the best allowed is bought when the best is out of reach",
         [](GameInfos& g) {
             // The helper below does not touch comboAttack, so it is raised here to keep strikes
             // out of the choice.
             g.level = 16, g.totalCoins = 4500, g.comboAttack = 6;
             EveryGearOwnedAndWorn(g);
         },
         "MOUSE", "Mouse"},
        {"an owned sword better than the worn one is put on first",
         [](GameInfos& g) { g.level = 9, (*g.isSwordUnlockeds)[2] = true; }, "equip SWORD3", "Sword3"},
        {"the pet card is named as its button is",
         [](GameInfos& g) {
             // The other cards differ from their keys only in letter case; this one also has a
             // space, so re-casing the key would not be enough.
             g.level = 40, g.totalCoins = 200000, g.comboAttack = 6;
             EveryGearOwnedAndWorn(g);
         },
         "GORIG", "Gori G"},
    };
    const Constants table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own default profile, so edits do not carry over to the next
        // one.
        GameInfos g = table.GetDefaultGameInfos();
        c.profile(g);
        const auto next = CampaignPolicy::Next(g, table);
        // The label is streamed only when the check fails, which is when next holds a purchase to
        // print.
        if (!*c.label) {
            EXPECT_FALSE(next) << next->Label();
            continue;
        }
        // Guards the dereferences below; a failure here returns from the test, so the remaining
        // cases do not run.
        ASSERT_TRUE(next);
        EXPECT_EQ(next->Label(), c.label);
        EXPECT_EQ(next->card, c.card);
    }
}

}  // namespace
