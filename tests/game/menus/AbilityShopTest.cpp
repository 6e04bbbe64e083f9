// Abilities: level n to n + 1 costs (n + 1) times the unit price, up to level 10.
#include <string>

#include "engine/ui/Image.h"
#include "game/knight/KnightController.h"
#include "game/menus/AbilityShopManager.h"
#include "tests/game/menus/ShopTestScene.h"

namespace shop_test {
namespace {

using Shop = AbilityShopManager;
using KIC = KnightInfosController;

// Buys the six abilities through the shop's own press handler and checks what each press leaves in
// the profile, the labels, the bar and the saved game. A table of member pointers gives one loop
// the key, level field and widgets of each ability. The tests set coins and levels straight in the
// profile, then press, so a press is judged against a known balance. The other tests cover a purse
// one coin short, the knight's running speed, and keys that match nothing.
struct Ability {
    std::string key;
    int KIC::*level;
    // Pointers to members hold no object: each use applies them to the shop of that moment, so the
    // table stays valid when a test builds its scene again.
    eng::Text* Shop::*levelText;
    eng::Image* Shop::*bar;
    eng::Text* Shop::*detail;
    eng::Text* Shop::*buy;
    std::string prefix;
};
const Ability kAbilities[] = {
    {"HEALTH", &KIC::healthLevel, &Shop::txtHealthLevel, &Shop::imgHealthBar, &Shop::txtHealthDetail,
     &Shop::txtHealthBuy, "Health level : "},
    {"ENERGY", &KIC::energyLevel, &Shop::txtEnergyLevel, &Shop::imgEnergyBar, &Shop::txtEnergyDetail,
     &Shop::txtEnergyBuy, "Energy level : "},
    {"EXP", &KIC::expLevel, &Shop::txtExpLevel, &Shop::imgExpBar, &Shop::txtExpDetail, &Shop::txtExpBuy,
     "Exp level : "},
    {"ATTACK", &KIC::damageLevel, &Shop::txtAttackLevel, &Shop::imgAttackBar, &Shop::txtAttackDetail,
     &Shop::txtAttackBuy, "Attack level : "},
    {"DEFENSE", &KIC::defenseLevel, &Shop::txtDefenseLevel, &Shop::imgDefenseBar, &Shop::txtDefenseDetail,
     &Shop::txtDefenseBuy, "Defense level : "},
    {"SPEED", &KIC::speedLevel, &Shop::txtSpeedLevel, &Shop::imgSpeedBar, &Shop::txtSpeedDetail,
     &Shop::txtSpeedBuy, "Speed level : "},
};

class AbilityShopTest : public ShopTest {
protected:
    Shop& shop() const { return *Shop::Instance; }
    int Unit() const { return table().BASIC_ABILITY_PRICE; }
};

// Build() runs again for each ability, which is what lets every round expect levels of 0 and
// exactly 10 saves.
TEST_F(AbilityShopTest, EachLevelCostsItsNumberTimesTheUnitPriceUpToTen) {
    for (const Ability& a : kAbilities) {
        SCOPED_TRACE(a.key);
        Build();
        shop().OpenShop();
        ExpectText(shop().*a.levelText, "0/10");
        EXPECT_EQ((shop().*a.bar)->fillAmount(), 0);
        shop().ShowDetail(a.key);
        ExpectText(shop().*a.detail, a.prefix + "0/10");
        ExpectText(shop().*a.buy, std::to_string(Unit()), ShopTexts::kWhite);

        // Exactly enough for all ten levels: 55 units.
        profile().totalCoins = 55 * Unit();
        int left = profile().totalCoins;
        for (int n = 1; n <= 10; ++n) {
            shop().OnButtonBuyPressed(a.key);
            // Press n pays for level n. Were the unit 100, the purse would start at 5500, and
            // three presses would take 100 + 200 + 300 and leave 4900.
            left -= n * Unit();
            EXPECT_EQ(profile().*a.level, n);
            EXPECT_EQ(profile().totalCoins, left);
            ExpectText(shop().txtCoins, std::to_string(left));
            ExpectText(shop().*a.levelText, std::to_string(n) + "/10");
            ExpectText(shop().*a.detail, a.prefix + std::to_string(n) + "/10");
            EXPECT_FLOAT_EQ((shop().*a.bar)->fillAmount(), n / 10.0f);
            // The button already quotes the next level: after press 3 it reads four units. At 10
            // there is no next price, and "MAX" is checked after the loop.
            if (n < 10) ExpectText(shop().*a.buy, std::to_string((n + 1) * Unit()), ShopTexts::kWhite);
        }
        EXPECT_EQ(profile().totalCoins, 0);
        ExpectText(shop().*a.buy, "MAX", ShopTexts::kEquippedGreen);
        EXPECT_EQ(saves(), 10);
        // The saved game is a GameInfos, a different type from the profile, so the level's pointer
        // has to be mapped to its twin there. The last arm takes whatever is left: a new ability
        // needs its own arm, or speedLevel is read for it.
        EXPECT_EQ(Saved().*(a.level == &KIC::damageLevel    ? &GameInfos::damageLevel
                            : a.level == &KIC::healthLevel  ? &GameInfos::healthLevel
                            : a.level == &KIC::energyLevel  ? &GameInfos::energyLevel
                            : a.level == &KIC::expLevel     ? &GameInfos::expLevel
                            : a.level == &KIC::defenseLevel ? &GameInfos::defenseLevel
                                                            : &GameInfos::speedLevel),
                  10);
        // Full: further presses do nothing, with no message.
        profile().totalCoins = table().MAX_COINS;
        // The purse is full here, so the level cap alone can stop this press.
        shop().OnButtonBuyPressed(a.key);
        EXPECT_EQ(profile().*a.level, 10);
        EXPECT_EQ(profile().totalCoins, table().MAX_COINS);
        EXPECT_EQ(saves(), 10);
        EXPECT_FALSE(Shown(shop().imgNotifyPanel));
        // Only this ability moved.
        for (const Ability& other : kAbilities) {
            if (other.level != a.level) {
                EXPECT_EQ(profile().*other.level, 0) << other.key;
            }
        }
    }
}

TEST_F(AbilityShopTest, OneCoinShortIsRefusedWithTheCoinsMessage) {
    // The first, a middle and the last purchase. At level 4 the next level costs five units, and
    // the purse holds five units less one coin.
    for (int level : {0, 4, 9}) {
        SCOPED_TRACE(level);
        Build();
        profile().defenseLevel = level;
        profile().totalCoins = (level + 1) * Unit() - 1;
        shop().OnButtonBuyPressed("DEFENSE");
        EXPECT_TRUE(Shown(shop().imgNotifyPanel));
        ExpectText(shop().txtNotify, "Don't have enough coins");
        EXPECT_EQ(profile().defenseLevel, level);
        EXPECT_EQ(profile().totalCoins, (level + 1) * Unit() - 1);
        EXPECT_EQ(saves(), 0);
        shop().CloseNotifyPanel();
        EXPECT_FALSE(Shown(shop().imgNotifyPanel));
    }
}

TEST_F(AbilityShopTest, OnlySpeedChangesTheKnightsSpeedAtOnce) {
    KnightController& knight = *KnightController::Instance;
    const float start = knight.speed;
    profile().totalCoins = table().MAX_COINS;
    // One level of each of the others first, so the change seen after "SPEED" can come from that
    // press alone.
    for (const char* key : {"HEALTH", "ENERGY", "EXP", "ATTACK", "DEFENSE"}) shop().OnButtonBuyPressed(key);
    EXPECT_EQ(knight.speed, start);
    shop().OnButtonBuyPressed("SPEED");
    EXPECT_GT(knight.speed, start);
    EXPECT_EQ(knight.speed, profile().speed);
}

TEST_F(AbilityShopTest, KeysThatNameNoAbilityAreIgnored) {
    profile().totalCoins = table().MAX_COINS;
    shop().txtHealthDetail->SetText("stale");
    // Keys match exactly: case and a trailing space count, and the attack ability answers to
    // "ATTACK", not "DAMAGE". With a full purse, a key taken by mistake would show up as a save.
    for (const char* key : {"Health", "health", "DAMAGE", "SPEED BOOST", "", "HEALTH "}) {
        shop().OnButtonBuyPressed(key);
        shop().ShowDetail(key);
    }
    ExpectText(shop().txtHealthDetail, "stale");
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(profile().totalCoins, table().MAX_COINS);
}

}  // namespace
}  // namespace shop_test
