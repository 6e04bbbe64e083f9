// Combo attacks bought in their chain, and skills unlocked in theirs and raised to level 10.
#include <string>

#include "engine/core/Numbers.h"
#include "game/menus/AttackShopManager.h"
#include "game/menus/MenuManager.h"
#include "game/menus/ShopTexts.h"
#include "tests/game/menus/ShopTestScene.h"

namespace shop_test {
namespace {

// Checks the shop for combo attacks and skills: the order in which they open, the coins and knight
// level they ask, the cap of ten skill levels, and the texts and covers that show it all. Most
// tests write coins, levels and unlock flags into the profile, call the shop's handlers directly,
// then compare profile, save count and widgets. Combos and skills go through separate buy handlers
// but share ShowDetail and the notify panel. The last test goes through the menu's buttons
// instead, to show that they are wired to the same handlers.
class AttackShopTest : public ShopTest {
protected:
    AttackShopManager& shop() const { return *AttackShopManager::Instance; }
    // Takes coins and knight level out of the question, so a refusal after this call comes from
    // the chain, the cap or the key.
    void Rich() {
        profile().totalCoins = table().MAX_COINS;
        profile().level = table().KNIGHT_MAX_LEVEL;
    }
    int AttackPrice(const std::string& k) const { return table().ATTACKS_PRICE.at(k); }
    int AttackLevel(const std::string& k) const { return table().ATTACKS_REQUIRED_LEVEL.at(k); }
    // Slots follow the skill chain: 0 is SKILL1, 1 SPEED BOOST, 2 SKILL2, 3 DEFENSE BOOST, 4
    // SKILL3, 5 FINAL. The profile's list must exist, as it is dereferenced unchecked.
    bool Unlocked(std::size_t slot) const { return (*profile().isSkillUnlockeds)[slot]; }
};

// The steps must stay in chain order, since each purchase relies on the combo count the one before
// it left.
TEST_F(AttackShopTest, CombosAreBoughtOneAfterAnotherAndNeverTwice) {
    struct Step {
        std::string key;
        eng::Button* AttackShopManager::*overlay;
        eng::Text* AttackShopManager::*caption;
    } steps[] = {{"ATTACK3", &AttackShopManager::btnDisableAttack3, &AttackShopManager::txtAttack3Detail},
                 {"ATTACK4", &AttackShopManager::btnDisableAttack4, &AttackShopManager::txtAttack4Detail},
                 {"ATTACK5", &AttackShopManager::btnDisableAttack5, &AttackShopManager::txtAttack5Detail},
                 {"ATTACK6", &AttackShopManager::btnDisableAttack6, &AttackShopManager::txtAttack6Detail}};
    shop().OpenShop();
    for (const Step& s : steps) EXPECT_TRUE(Shown(&(shop().*s.overlay)->gameObject())) << s.key;

    // A new profile already has two combos, so ATTACK3 brings the count to 3 and ATTACK6 to 6.
    int combos = 2, saved = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        // Exactly the price and exactly the required level: both limits are inclusive, and the
        // purse must end at 0.
        profile().totalCoins = AttackPrice(s.key);
        profile().level = AttackLevel(s.key);
        shop().ShowDetail(s.key);
        ExpectText(shop().*s.caption, std::to_string(AttackPrice(s.key)), ShopTexts::kWhite);
        shop().OnButtonBuyPressed(s.key);
        // The expected count goes up inside the check, and the lines below compare with the raised
        // value.
        EXPECT_EQ(profile().comboAttack, ++combos);
        EXPECT_EQ(profile().totalCoins, 0);
        EXPECT_EQ(saves(), ++saved);
        EXPECT_EQ(Saved().comboAttack, combos);
        ExpectText(shop().txtCoins, "0");
        // No second ShowDetail comes before this: the purchase itself has to refresh the caption
        // and lift the cover.
        ExpectText(shop().*s.caption, "UNLOCKED", ShopTexts::kEquippedGreen);
        EXPECT_FALSE(Shown(&(shop().*s.overlay)->gameObject()));
        // Owned: a second press is ignored without a message.
        Rich();
        shop().OnButtonBuyPressed(s.key);
        EXPECT_EQ(profile().comboAttack, combos);
        EXPECT_EQ(profile().totalCoins, table().MAX_COINS);
        EXPECT_EQ(saves(), saved);
        EXPECT_FALSE(Shown(shop().imgNotifyPanel));
    }
}

// Each row sets the combo count and how far coins and level fall short, then expects one message
// and an untouched profile. Rows that fail on several counts fix which message wins: the chain
// before coins and level, and level before coins.
TEST_F(AttackShopTest, ACombosOutOfOrderOrWithoutCoinsOrLevelIsRefused) {
    struct Case {
        const char* name;
        int combos;
        std::string key;
        int coinsShort, levelsShort;
        std::string message;
    } cases[] = {
        {"stab first", 2, "ATTACK4", 0, 0, "Unlock Stab first"},
        {"slash up first", 1, "ATTACK3", 0, 0, "Unlock Slash Up first"},
        {"triple stabs first", 3, "ATTACK5", 0, 0, "Unlock Triple Stabs first"},
        {"two hands first", 2, "ATTACK6", 0, 0, "Unlock 2 Hands Slash first"},
        {"chain before coins", 2, "ATTACK5", 1, 1, "Unlock Triple Stabs first"},
        {"coins", 2, "ATTACK3", 1, 0, "Don't have enough coins"},
        {"level", 4, "ATTACK5", 0, 1, ""},
        {"both: level", 5, "ATTACK6", 1, 1, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // An empty message stands for the level refusal, whose number comes from the constants and
        // so is filled in here. That is why the rows are not const and the loop takes them by
        // reference.
        if (c.message.empty()) c.message = "Reach level " + std::to_string(AttackLevel(c.key)) + " to buy";
        profile().comboAttack = c.combos;
        profile().totalCoins = AttackPrice(c.key) - c.coinsShort;
        // A shortfall of 0 leaves exactly what is needed and 1 leaves one too few, so a row with
        // two zeros can be refused by the chain alone.
        profile().level = AttackLevel(c.key) - c.levelsShort;
        const int coins = profile().totalCoins;
        shop().OnButtonBuyPressed(c.key);
        EXPECT_TRUE(Shown(shop().imgNotifyPanel));
        ExpectText(shop().txtNotify, c.message);
        EXPECT_EQ(profile().comboAttack, c.combos);
        EXPECT_EQ(profile().totalCoins, coins);
        EXPECT_EQ(saves(), 0);
    }
}

TEST_F(AttackShopTest, ArgumentsThatNameNoAttackOrSkillAreIgnored) {
    Rich();
    shop().txtAttack3Detail->SetText("stale");
    // Near misses in case and spacing, such as "SpeedBoost" for "SPEED BOOST", and the first two
    // attacks, which are not for sale. Each goes through both buy handlers and the detail.
    for (const char* key :
         {"ATTACK1", "ATTACK2", "ATTACK7", "attack3", "Attack3", "", "SKILL4", "SpeedBoost"}) {
        SCOPED_TRACE(key);
        shop().OnButtonBuyPressed(key);
        shop().OnButtonBuySkillPressed(key);
        shop().ShowDetail(key);
    }
    // A skill key is no attack and an attack key no skill.
    shop().OnButtonBuyPressed("SKILL1");
    // Both keys would be bought at once by their own handler, since the profile is rich and two
    // combos are enough for ATTACK3. No save therefore proves that each handler knows its own keys
    // only.
    shop().OnButtonBuySkillPressed("ATTACK3");
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(profile().comboAttack, 2);
    EXPECT_EQ(profile().skill1Level, 0);
    EXPECT_FALSE(Shown(shop().imgNotifyPanel));
    ExpectText(shop().txtAttack3Detail, "stale");
}

TEST_F(AttackShopTest, TheSkillChainOpensOneSkillAfterAnother) {
    Rich();
    shop().OpenShop();
    EXPECT_TRUE(Shown(&shop().btnDisableSpeedBoost->gameObject()));
    EXPECT_TRUE(Shown(&shop().btnDisableSkill2->gameObject()));

    // The second skill needs the speed boost, even with coins and level enough.
    shop().OnButtonBuySkillPressed("SKILL2");
    ExpectText(shop().txtNotify, "Unlock Speed Boost first");
    EXPECT_EQ(profile().skill2Level, 0);
    EXPECT_EQ(saves(), 0);
    // With too few coins as well, the coins message is the one left.
    profile().totalCoins = table().SKILL2_BASIC_PRICE - 1;
    // Skills differ from combos here: a locked skill with too few coins ends on the coins message,
    // while a combo out of order keeps the chain message.
    shop().OnButtonBuySkillPressed("SKILL2");
    ExpectText(shop().txtNotify, "Don't have enough coins");
    EXPECT_EQ(saves(), 0);

    // The first skill is unlocked from the start and has no cover.
    Rich();
    shop().OnButtonBuySkillPressed("SKILL1");
    EXPECT_EQ(profile().skill1Level, 1);
    EXPECT_EQ(profile().totalCoins, table().MAX_COINS - table().SKILLl1_BASIC_PRICE);

    struct Link {
        std::string key;
        std::size_t slot;
        int KnightInfosController::*level;
        eng::Button* AttackShopManager::*overlay;
        std::string nextKey;  // refused until this one is bought
    } chain[] = {
        {"SPEED BOOST", 1, &KnightInfosController::speedBoostLevel, &AttackShopManager::btnDisableSpeedBoost,
         "SKILL2"},
        {"SKILL2", 2, &KnightInfosController::skill2Level, &AttackShopManager::btnDisableSkill2,
         "DEFENSE BOOST"},
        {"DEFENSE BOOST", 3, &KnightInfosController::defenseBoostLevel,
         &AttackShopManager::btnDisableDefenseBoost, "SKILL3"},
        {"SKILL3", 4, &KnightInfosController::skill3Level, &AttackShopManager::btnDisableSkill3, "FINAL"},
        {"FINAL", 5, &KnightInfosController::finalLevel, &AttackShopManager::btnDisableFinal, ""},
    };
    // SKILL1 was bought above, so the count carries on from the saves already made instead of from
    // 0.
    int saved = saves();
    // The rows follow the chain, because a purchase opens its skill's own slot and the next skill
    // looks for that slot. Buying SPEED BOOST sets slot 1, which SKILL2 needs.
    for (const Link& l : chain) {
        SCOPED_TRACE(l.key);
        Rich();
        shop().OnButtonBuySkillPressed(l.key);
        EXPECT_EQ(profile().*l.level, 1);
        EXPECT_TRUE(Unlocked(l.slot));
        EXPECT_TRUE((*Saved().isSkillUnlockeds)[l.slot]);
        EXPECT_EQ(saves(), ++saved);
        EXPECT_FALSE(Shown(&(shop().*l.overlay)->gameObject()));
    }
    // Slot 0 was open from the start, and the five links above opened the rest.
    for (std::size_t slot = 0; slot < 6; ++slot) EXPECT_TRUE(Unlocked(slot));
}

TEST_F(AttackShopTest, EachSkillRisesToLevelTenAtItsFlatPriceAndNoFurther) {
    struct Skill {
        std::string key;
        int KnightInfosController::*level;
        int Constants::*price;
        int Constants::*requiredLevel;
        // The slot that must be open before this skill can be bought. SKILL1 and SPEED BOOST name
        // slot 0, which a new profile already has open.
        std::size_t prerequisite;
        eng::Text* AttackShopManager::*caption;
        eng::Text* AttackShopManager::*levelLine;
    } skills[] = {
        {"SKILL1", &KnightInfosController::skill1Level, &Constants::SKILLl1_BASIC_PRICE,
         &Constants::SKILL1_REQUIRED_LEVEL, 0, &AttackShopManager::txtSkill1Detail,
         &AttackShopManager::txtSkill1Level},
        {"SPEED BOOST", &KnightInfosController::speedBoostLevel, &Constants::SPEED_BOOST_BASIC_PRICE,
         &Constants::SPEED_BOOST_REQUIRED_LEVEL, 0, &AttackShopManager::txtSpeedBoostDetail,
         &AttackShopManager::txtSpeedBoostLevel},
        {"SKILL2", &KnightInfosController::skill2Level, &Constants::SKILL2_BASIC_PRICE,
         &Constants::SKILL2_REQUIRED_LEVEL, 1, &AttackShopManager::txtSkill2Detail,
         &AttackShopManager::txtSkill2Level},
        {"DEFENSE BOOST", &KnightInfosController::defenseBoostLevel, &Constants::DEFENSE_BOOST_BASIC_PRICE,
         &Constants::DEFENSE_BOOST_REQUIRED_LEVEL, 2, &AttackShopManager::txtDefenseBoostDetail,
         &AttackShopManager::txtDefenseBoostLevel},
        {"SKILL3", &KnightInfosController::skill3Level, &Constants::SKILL3_BASIC_PRICE,
         &Constants::SKILL3_REQUIRED_LEVEL, 3, &AttackShopManager::txtSkill3Detail,
         &AttackShopManager::txtSkill3Level},
        {"FINAL", &KnightInfosController::finalLevel, &Constants::FINAL_BASIC_PRICE,
         &Constants::FINAL_REQUIRED_LEVEL, 4, &AttackShopManager::txtFinalDetail,
         &AttackShopManager::txtFinalLevel},
    };
    for (const Skill& s : skills) {
        SCOPED_TRACE(s.key);
        // A new scene for each skill keeps levels and saves from carrying over. The prerequisite's
        // slot is then opened by hand, which spares buying the whole chain and leaves the save
        // count at 0.
        Build();
        (*profile().isSkillUnlockeds)[s.prerequisite] = true;
        const int price = table().*s.price;
        profile().level = table().*s.requiredLevel;
        // Unlike abilities, a skill costs the same at each level. At a price of 300 the purse
        // starts at 3000, and after four presses (10 - 4) * 300 = 1800 is left.
        profile().totalCoins = 10 * price;
        shop().ShowDetail(s.key);
        ExpectText(shop().*s.caption, std::to_string(price), ShopTexts::kWhite);
        ExpectText(shop().*s.levelLine, "Level\n0/10");
        for (int n = 1; n <= 10; ++n) {
            shop().OnButtonBuySkillPressed(s.key);
            EXPECT_EQ(profile().*s.level, n);
            EXPECT_EQ(profile().totalCoins, (10 - n) * price);
            ExpectText(shop().*s.levelLine, "Level\n" + std::to_string(n) + "/10");
        }
        EXPECT_EQ(saves(), 10);
        ExpectText(shop().*s.caption, "MAX", ShopTexts::kEquippedGreen);
        ExpectText(shop().txtCoins, "0");
        // The purse is filled again so that only the cap can stop the eleventh press.
        profile().totalCoins = 10 * price;
        shop().OnButtonBuySkillPressed(s.key);
        EXPECT_EQ(profile().*s.level, 10);
        EXPECT_EQ(profile().totalCoins, 10 * price);
        EXPECT_EQ(saves(), 10);
        EXPECT_FALSE(Shown(shop().imgNotifyPanel));
        // One level short of the required knight level stops every purchase.
        Build();
        (*profile().isSkillUnlockeds)[s.prerequisite] = true;
        // The purse holds the full price here, so the knight's level is the one thing missing.
        profile().level = table().*s.requiredLevel - 1;
        profile().totalCoins = price;
        shop().OnButtonBuySkillPressed(s.key);
        ExpectText(shop().txtNotify, "Reach level " + std::to_string(table().*s.requiredLevel) + " to buy");
        EXPECT_EQ(profile().*s.level, 0);
        EXPECT_EQ(saves(), 0);
    }
}

TEST_F(AttackShopTest, EffectLinesShowTheValueAtTheSkillsLevel) {
    const Constants& c = table();
    // A bonus kept as a fraction and shown in percent, a tenth of its range per level. From 0.6 to
    // 0.8, level 2 gives 0.6 + 0.2 * 2 / 10 = 0.64, shown as 64.
    auto P = [](float min, float max, int l) {
        return ShopTexts::Amount((min + (max - min) * l / 10.0f) * 100);
    };
    // The same steps without the factor of 100, for durations in seconds: 2 to 5 at level 5 gives
    // 3.5.
    auto V = [](float min, float max, int l) { return ShopTexts::Amount(min + (max - min) * l / 10.0f); };
    // Both ends and the middle of each range. A skill not yet bought, at level 0, shows the
    // minimum of its range and not zero.
    for (int l : {0, 5, 10}) {
        SCOPED_TRACE(l);
        profile().skill1Level = profile().speedBoostLevel = profile().skill2Level = l;
        profile().defenseBoostLevel = profile().skill3Level = profile().finalLevel = l;
        for (const char* key : {"SKILL1", "SPEED BOOST", "SKILL2", "DEFENSE BOOST", "SKILL3", "FINAL"})
            shop().ShowDetail(key);
        ExpectText(shop().txtSkill1Ability1,
                   "Damage : +" + P(c.SKILL1_MIN_DAMAGE, c.SKILL1_MAX_DAMAGE, l) + "%");
        ExpectText(shop().txtSpeedBoostAbility1,
                   "Speed : +" + P(c.SPEED_BOOST_MIN_BONUS, c.SPEED_BOOST_MAX_BONUS, l) + "%");
        ExpectText(shop().txtSkill2Ability1,
                   "Damage : +" + P(c.SKILL2_MIN_DAMAGE, c.SKILL2_MAX_DAMAGE, l) + "%");
        ExpectText(
            shop().txtSkill2Ability2,
            "Poison duration : +" + V(c.SKILL2_MIN_POISON_DURATION, c.SKILL2_MAX_POISON_DURATION, l) + "s");
        ExpectText(shop().txtDefenseBoostAbility1,
                   "Increase Defense : +" + P(c.MIN_DEFENSE_BOOST, c.MAX_DEFENSE_BOOST, l) + "%");
        ExpectText(shop().txtSkill3Ability1,
                   "Damage : +" + P(c.SKILL3_MIN_DAMAGE, c.SKILL3_MAX_DAMAGE, l) + "%");
        ExpectText(shop().txtSkill3Ability2,
                   "Slow down emeny : +" +
                       P(c.SKILL3_MIN_SLOW_DOWN_PERCENTAGE, c.SKILL3_MAX_SLOW_DOWN_PERCENTAGE, l) + "%");
        ExpectText(shop().txtFinalAbility1,
                   "Fire Damage : +" + P(c.FINAL_MIN_DAMAGE, c.FINAL_MAX_DAMAGE, l) + "%");
        ExpectText(shop().txtFinalAbility2,
                   "Fire Duration : +" + V(c.FINAL_MIN_DURATION, c.FINAL_MAX_DURATION, l) + "s");
    }
    // Whole numbers at the ends of the ranges: no float noise shows.
    profile().speedBoostLevel = 0;
    shop().ShowDetail("SPEED BOOST");
    // The expected texts above pass through ShopTexts::Amount as well, so a fault in its rounding
    // would appear on both sides and go unseen. This check and the literal texts below do not
    // depend on it.
    EXPECT_EQ(shop().txtSpeedBoostAbility1->text().find('.'), std::string::npos)
        << shop().txtSpeedBoostAbility1->text();
    // The tornado's levels where single precision lands just off the whole percent.
    for (auto [level, text] : {std::pair{2, "Damage : +64%"}, std::pair{5, "Damage : +70%"}}) {
        profile().skill3Level = level;
        shop().ShowDetail("SKILL3");
        ExpectText(shop().txtSkill3Ability1, text);
    }
}

TEST(ShopTextsTest, AmountsShowAtMostTwoDecimalsWithoutTrailingZeros) {
    const struct {
        // Values are rounded, not cut: 2.499999 becomes 2.5, and 12.345, whose nearest float lies
        // just above it, becomes 12.35. A tiny negative has to lose its sign too, so -0.001 reads
        // "0" and not "-0".
        float value;
        const char* text;
    } cases[] = {{64.00001f, "64"},   {70.00001f, "70"},  {0, "0"},      {2.5f, "2.5"},
                 {2.499999f, "2.5"},  {12.345f, "12.35"}, {0.1f, "0.1"}, {-0.001f, "0"},
                 {1234.5f, "1234.5"}, {7.10f, "7.1"}};
    for (const auto& c : cases) EXPECT_EQ(ShopTexts::Amount(c.value), c.text) << c.value;
}

TEST_F(AttackShopTest, CoversFollowTheProfileWhenTheScreenOpens) {
    // Four combos mean ATTACK3 and ATTACK4 are owned and the next two are still covered.
    profile().comboAttack = 4;
    (*profile().isSkillUnlockeds)[1] = (*profile().isSkillUnlockeds)[3] = true;
    shop().OpenShop();
    EXPECT_FALSE(Shown(&shop().btnDisableAttack3->gameObject()));
    EXPECT_FALSE(Shown(&shop().btnDisableAttack4->gameObject()));
    EXPECT_TRUE(Shown(&shop().btnDisableAttack5->gameObject()));
    EXPECT_TRUE(Shown(&shop().btnDisableAttack6->gameObject()));
    EXPECT_FALSE(Shown(&shop().btnDisableSpeedBoost->gameObject()));
    // Slots 1 and 3 are open with 2 shut, a state the chain would not produce. It shows that each
    // cover follows its own slot and not the furthest skill reached.
    EXPECT_TRUE(Shown(&shop().btnDisableSkill2->gameObject()));
    EXPECT_FALSE(Shown(&shop().btnDisableDefenseBoost->gameObject()));
    EXPECT_TRUE(Shown(&shop().btnDisableSkill3->gameObject()));
    EXPECT_TRUE(Shown(&shop().btnDisableFinal->gameObject()));
    shop().ShowDetail("ATTACK4");
    ExpectText(shop().txtAttack4Detail, "UNLOCKED", ShopTexts::kEquippedGreen);
}

// The skill screen as the player uses it: a locked card still opens its detail, where the
// attack is bought; the skill's detail button buys a level; the abilities tab has its own.
TEST_F(AttackShopTest, TheScreenButtonsReachTheMenuAndTheShops) {
    MenuManager& menu = *MenuManager::Instance;
    profile().level = AttackLevel("ATTACK3");
    // Exactly the three purchases made below: one attack, one skill level and one ability level.
    // The purse must reach 0 after the third, which sets up the refusal at the end.
    profile().AddCoins(AttackPrice("ATTACK3") + table().SKILLl1_BASIC_PRICE + table().BASIC_ABILITY_PRICE);
    // Puts the knight at the skill shop's door without walking him there, since the enter button
    // opens the screen that belongs to this place.
    menu.place = "Skill";
    menu.OnButtonEnterPressed();
    ASSERT_TRUE(Shown(menu.imgSkill));
    EXPECT_TRUE(Shown(menu.imgSkills));
    ExpectText(shop().txtCoins, std::to_string(profile().totalCoins));

    // The cover over a locked card is a button itself, and pressing it opens the detail instead of
    // buying.
    Click("imgSkill/panel/imgSkills", "btnDisableAttack3");
    ASSERT_TRUE(Shown(menu.imgAttack3Detail));
    ExpectText(shop().txtAttack3Detail, std::to_string(AttackPrice("ATTACK3")));
    Click("detailAttack3", "btnBuy");
    EXPECT_EQ(profile().comboAttack, 3);
    EXPECT_FALSE(Shown(&shop().btnDisableAttack3->gameObject()));
    Click("detailAttack3", "btnClose");
    EXPECT_FALSE(Shown(menu.imgAttack3Detail));

    Click("imgSkill/panel/imgSkills", "cardSkill1");
    ASSERT_TRUE(Shown(menu.imgSkill1Detail));
    Click("detailSkill1", "btnBuy");
    EXPECT_EQ(profile().skill1Level, 1);
    ExpectText(shop().txtSkill1Level, "Level\n1/10");

    Click("imgSkill/panel", "imgAbilitiesCategory");
    EXPECT_TRUE(Shown(menu.imgAbilities));
    EXPECT_FALSE(Shown(menu.imgSkills));
    Click("imgSkill/panel/imgAbilities", "cardSpeed");
    ASSERT_TRUE(Shown(menu.imgSpeedDetail));
    Click("detailSpeed", "btnBuy");
    EXPECT_EQ(profile().speedLevel, 1);
    EXPECT_EQ(profile().totalCoins, 0);
    ExpectText(shop().txtCoins, "0");
    // The second speed level costs two units and the purse is empty, so this press brings up the
    // notify panel and adds no save to the three counted below.
    Click("detailSpeed", "btnBuy");
    EXPECT_TRUE(Shown(shop().imgNotifyPanel));
    Click("imgSkill/panel/imgNotifyPanel", "btnCloseNotify");
    EXPECT_FALSE(Shown(shop().imgNotifyPanel));
    EXPECT_EQ(saves(), 3);

    // The speed detail is still open at this point, and closing the whole screen has to hide it
    // too.
    Click("imgSkill/panel", "btnClose");
    EXPECT_FALSE(Shown(menu.imgSkill));
    EXPECT_FALSE(Shown(menu.imgSpeedDetail));
}

}  // namespace
}  // namespace shop_test
