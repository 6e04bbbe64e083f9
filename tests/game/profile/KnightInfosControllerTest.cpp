/*
 * Checks what the knight's profile computes from levels, equipment, pet and abilities, and how it
 * loads and saves. Tests outside a scene use a Profile that already holds the new player's record;
 * a formula case edits its fields, calls GetInfos to derive the statistics again and compares one
 * number. The tests on the KnightInfosControllerFile fixture point SaveLoadSystem at a scratch
 * folder first, because Start and SaveGame go through files there. The last test runs a real scene
 * to check the start order.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/profile/StatFormulas.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

// A profile outside any scene: the table and the profile are plain objects here.
struct Profile {
    // Declared before the controller, so the table is built first and destroyed last.
    Constants constants;
    KnightInfosController k;
    // With no scene to drive them, both objects are awakened by hand, the table first. LoadProfile
    // stands in for Start here, so building a Profile does not read a save; tests that want the
    // file call Start themselves.
    Profile() {
        constants.Awake();
        k.Awake();
        k.LoadProfile(constants.GetDefaultGameInfos());
    }
};

// One row: setup edits the profile, GetInfos runs, then measure returns the number to compare.
// measure gets a mutable controller because the coin and experience bar rows do their work there,
// after the statistics are derived.
struct FormulaCase {
    const char* what;
    std::function<void(KnightInfosController&)> setup;
    std::function<float(KnightInfosController&)> measure;
    float expected;
};

// The float return type of FormulaCase::measure converts the field, so whole-number and fractional
// fields share one table.
#define FIELD(f) [](KnightInfosController& k) { return k.f; }
#define NONE [](KnightInfosController&) {}

TEST(KnightInfosController, FormulaEdgeCases) {
    const FormulaCase cases[] = {
        // The new player's statistics.
        {"damage", NONE, FIELD(damage), 6},
        {"health", NONE, FIELD(health), 70},
        {"energy", NONE, FIELD(energy), 10},
        {"health recovery interval", NONE, FIELD(healthRecoverSpeed), 1.85f},
        {"health recovery amount", NONE, FIELD(healthRecoverAmount), 1},
        {"energy recovery interval", NONE, FIELD(energyRecoverSpeed), 2.5f},
        {"energy recovery amount", NONE, FIELD(energyRecoverAmount), 1},
        {"defense bonus", NONE, FIELD(defenseBonus), 0},
        {"speed", NONE, FIELD(speed), 2.7f},
        {"level experience", NONE, FIELD(currentLevelExp), 50},
        {"experience bonus", NONE, FIELD(expBonus), 0},
        {"fly gravity", NONE, FIELD(flyGravity), 0.4f},
        {"skill 1 damage", NONE, FIELD(skill1Damage), 7},
        {"skill 1 cost", NONE, FIELD(skill1Energy), 3},
        {"skill 1 cool-down", NONE, FIELD(skill1CoolDownTime), 7},
        {"skill 2 damage", NONE, FIELD(skill2Damage), 8},
        {"skill 2 cost", NONE, FIELD(skill2Energy), 5},
        {"skill 2 poison", NONE, FIELD(skill2PoisonDuration), 5},
        {"skill 2 cool-down", NONE, FIELD(skill2CoolDownTime), 8},
        {"skill 3 damage", NONE, FIELD(skill3Damage), 10},
        {"skill 3 cost", NONE, FIELD(skill3Energy), 7},
        {"skill 3 slowing", NONE, FIELD(skill3SlowDownPercentage), 0.15f},
        {"skill 3 slowing time", NONE, FIELD(skill3SlowDownDuration), 4},
        {"skill 3 cool-down", NONE, FIELD(skill3CoolDownTime), 12},
        {"speed boost bonus", NONE, FIELD(speedBoostBonus), 0},
        {"speed boost cost", NONE, FIELD(speedBoostEnergy), 3},
        {"speed boost time", NONE, FIELD(speedBoostDuration), 16},
        {"speed boost cool-down", NONE, FIELD(speedBoostCoolDownTime), 18},
        {"defense boost bonus", NONE, FIELD(defenseBoostBonus), 0},
        {"defense boost cost", NONE, FIELD(defenseBoostEnergy), 4},
        {"defense boost time", NONE, FIELD(defenseBoostDuration), 16},
        {"defense boost cool-down", NONE, FIELD(defenseBoostCoolDownTime), 18},
        {"final damage", NONE, FIELD(finalDamage), 7},
        {"final cost", NONE, FIELD(finalEnergy), 12},
        {"final time", NONE, FIELD(finalDuration), 3},
        {"final cool-down", NONE, FIELD(finalCoolDownTime), 12},

        // Halves go to the even neighbour.
        {"skill 1 cost at 5 (4.5)", [](auto& k) { k.skill1Level = 5; }, FIELD(skill1Energy), 4},
        {"speed boost cost at 5 (4.5)", [](auto& k) { k.speedBoostLevel = 5; }, FIELD(speedBoostEnergy), 4},
        {"skill 2 cost at 5 (6.5)", [](auto& k) { k.skill2Level = 5; }, FIELD(skill2Energy), 6},
        {"defense boost cost at 5 (5.5)", [](auto& k) { k.defenseBoostLevel = 5; }, FIELD(defenseBoostEnergy),
         6},
        {"final cost at 5 (13.5)", [](auto& k) { k.finalLevel = 5; }, FIELD(finalEnergy), 14},
        {"energy recovery at 5 (1.5)", [](auto& k) { k.energyLevel = 5; }, FIELD(energyRecoverAmount), 2},
        {"health with the owned GORIG (87.5)",
         [](auto& k) { k.pet = "GORIG", (*k.isPetUnlockeds)[5] = true; }, FIELD(health), 88},

        // Ability bonuses start at MIN plus a tenth of the span.
        {"damage bonus at 0", NONE, [](auto& k) { return k.GetDamageBonus(); }, 0},
        {"damage bonus at 1", [](auto& k) { k.damageLevel = 1; }, [](auto& k) { return k.GetDamageBonus(); },
         0.14f},
        {"damage bonus at 10", [](auto& k) { k.damageLevel = 10; },
         [](auto& k) { return k.GetDamageBonus(); }, 0.5f},
        {"recovery interval at 10", [](auto& k) { k.healthLevel = 10; }, FIELD(healthRecoverSpeed), 0.85f},

        // The strongest sword arm.
        {"level 50, SWORD8, damage 10, owned GORIG",
         [](auto& k) {
             // Base damage at level 50 is 279 and ability level 10 adds a bonus of 0.5, as other
             // rows here check; the sword and the pet make up the rest of 592. The pet counts only
             // with both its name and its owned flag, which for GORIG is index 5.
             k.level = 50, k.sword = "SWORD8", k.damageLevel = 10, k.pet = "GORIG";
             (*k.isPetUnlockeds)[5] = true;
         },
         FIELD(damage), 592},
        // A pet that is named but not owned does nothing.
        {"GORIG named, not owned: damage", [](auto& k) { k.pet = "GORIG"; }, FIELD(damage), 6},
        {"GORIG named, not owned: health", [](auto& k) { k.pet = "GORIG"; }, FIELD(health), 70},
        {"HECKY named, not owned: experience", [](auto& k) { k.pet = "HECKY"; }, FIELD(expBonus), 0},
        {"HECKY owned: experience", [](auto& k) { k.pet = "HECKY", (*k.isPetUnlockeds)[0] = true; },
         FIELD(expBonus), 0.1f},
        // Equipment adds before the multipliers; unknown keys from a hand-edited save add nothing.
        {"ARMOR5 defense", [](auto& k) { k.armor = "ARMOR5"; }, FIELD(defenseBonus), 0.25f},
        {"HELMET7 + ARMOR5 health", [](auto& k) { k.helmet = "HELMET7", k.armor = "ARMOR5"; }, FIELD(health),
         155},
        {"BOOT5 speed", [](auto& k) { k.boot = "BOOT5"; }, FIELD(speed), 3.105f},
        {"unknown sword", [](auto& k) { k.sword = "SWORD99"; }, FIELD(damage), 5},

        // Coins stop at the cap.
        {"coins past the cap", [](auto& k) { k.totalCoins = 499990; },
         [](auto& k) { return (k.AddCoins(100), static_cast<float>(k.totalCoins)); }, 500000},
        {"coins at the cap", [](auto& k) { k.totalCoins = 500000; },
         [](auto& k) { return (k.AddCoins(1), static_cast<float>(k.totalCoins)); }, 500000},
        {"coins below the cap", [](auto& k) { k.totalCoins = 10; },
         [](auto& k) { return (k.AddCoins(5), static_cast<float>(k.totalCoins)); }, 15},

        // The experience bar is empty at the top level, whatever exp holds.
        {"bar at level 1", NONE,
         [](auto& k) {
             // Starts at a value outside the bar's range, so a bar that is never updated fails the
             // case instead of passing by chance, which matters most where 0 is expected.
             float fill = -1;
             // The level text must be set even though this case ignores it: the displays are
             // updated only when both are present.
             k.txtLevel = [](std::string_view) {};
             // The callback refers to a local of this lambda, so the bar must not be updated once
             // the lambda has returned; the row's profile is dropped right after the comparison.
             k.expBar = [&](float f) { fill = f; };
             GameInfos g = Constants::Table().GetDefaultGameInfos();
             // Level 1 needs 50 experience, so 25 fills half the bar.
             g.exp = 25;
             k.LoadProfile(g);
             return fill;
         },
         0.5f},
        {"bar at level 50", NONE,
         [](auto& k) {
             float fill = -1;
             k.txtLevel = [](std::string_view) {};
             k.expBar = [&](float f) { fill = f; };
             GameInfos g = Constants::Table().GetDefaultGameInfos();
             // Level 50 has a base requirement of 5222, so 4000 would fill about three quarters of
             // the bar if the top level were not treated apart.
             g.level = 50, g.exp = 4000;
             k.LoadProfile(g);
             return fill;
         },
         0},
    };
    for (const FormulaCase& c : cases) {
        // A new profile for each row keeps one row's edits, including those to the unlock arrays,
        // out of the next.
        Profile p;
        c.setup(p.k);
        // The setups write levels and item keys straight into fields; the statistics that depend
        // on them change only when they are derived again.
        p.k.GetInfos();
        // The comparison is exact, so a change in the order of float operations can fail a row
        // even when the formula is mathematically the same.
        EXPECT_EQ(c.measure(p.k), c.expected) << c.what;
    }
}

// Base values come before equipment and abilities: level 1 has 5 damage here, while the new
// player's 6 in the table above includes SWORD1.
TEST(KnightInfosController, BaseValuesByKnightLevel) {
    // The table is used without Awake; the formulas need only the values it is constructed with.
    const Constants c;
    struct Row {
        int level;
        float damage, health, energy, exp;
    };
    // The energy column fits 10 plus half the level rounded down: level 1 gives 10, level 2 gives
    // 11 and level 50 gives 35.
    const Row rows[] = {
        {1, 5, 70, 10, 50},     {2, 6, 73, 11, 68},       {10, 19, 102, 15, 297},
        {20, 54, 167, 20, 872}, {50, 279, 542, 35, 5222},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(StatFormulas::BaseDamage(c, r.level), r.damage) << r.level;
        EXPECT_EQ(StatFormulas::BaseHealth(c, r.level), r.health) << r.level;
        EXPECT_EQ(StatFormulas::BaseEnergy(c, r.level), r.energy) << r.level;
        EXPECT_EQ(StatFormulas::BaseLevelExp(c, r.level), r.exp) << r.level;
    }
    // Past the top level only energy keeps its step; a wild level from a save costs no time.
    EXPECT_EQ(StatFormulas::BaseDamage(c, 2000000000), 279);
    EXPECT_EQ(StatFormulas::BaseEnergy(c, 52), 36);
    // 16777216 is 2 to the power 24, where adding 1 to a float no longer changes it. Energy
    // growing in steps of one therefore stays there instead of reaching about a billion.
    EXPECT_EQ(StatFormulas::BaseEnergy(c, 2000000000), 16777216.0f);
}

TEST(KnightInfosController, StartUpShowsCoinsAndLevelAndSharesTheLoadedArrays) {
    Profile p;
    std::string coins, level;
    p.k.txtCoin = [&](std::string_view s) { coins = s; };
    p.k.txtLevel = [&](std::string_view s) { level = s; };
    // An empty callback is enough: the bar only has to be present for the level text to be
    // written.
    p.k.expBar = [](float) {};
    const GameInfos full = profile_test::FullProfile();
    // The displays are attached before this call because loading is what fills them.
    p.k.LoadProfile(full);
    EXPECT_EQ(coins, "123456");
    EXPECT_EQ(level, "37");
    EXPECT_TRUE(p.k.BuildGameInfos().SameValues(full));
    // The profile holds the record's arrays and hands the same ones to what it saves.
    EXPECT_EQ(p.k.isSwordUnlockeds, full.isSwordUnlockeds);
    // Comparing shared pointers checks that it is the same array, not just equal contents. An
    // unlock written through one holder is therefore seen by the other.
    EXPECT_EQ(p.k.BuildGameInfos().levelStars, full.levelStars);

    p.k.AddCoins(7);
    EXPECT_EQ(coins, "123463");
}

// The level text and the experience bar are updated as a pair; with one of them absent, the other
// keeps what it showed.
TEST(KnightInfosController, StartUpWithoutBothLevelDisplaysLeavesThemAlone) {
    Profile p;
    std::string level = "untouched";
    p.k.txtLevel = [&](std::string_view s) { level = s; };
    p.k.LoadProfile(profile_test::FullProfile());  // no expBar in this scene
    EXPECT_EQ(level, "untouched");
}

TEST(KnightInfosController, AbsentOrShortArraysAreCompletedFromTheNewPlayerProfile) {
    Profile p;
    GameInfos g = profile_test::FullProfile();
    // Three different gaps: an array that is null, an item key that is absent and an array that is
    // too short. Each is filled separately from the new player's record.
    g.levelStars = nullptr;
    g.sword = std::nullopt;
    g.isHelmetUnlockeds = std::make_shared<std::vector<bool>>(std::vector<bool>{true, true});
    eng::LogCapture log;
    p.k.LoadProfile(g);
    EXPECT_EQ(*p.k.levelStars, std::vector<std::int32_t>(75, 0));
    EXPECT_EQ(p.k.sword, "SWORD1");
    // The two saved flags are kept and only the five missing slots are added, so completing an
    // array never takes away what the player owns.
    EXPECT_EQ(*p.k.isHelmetUnlockeds, (std::vector<bool>{true, true, false, false, false, false, false}));
    EXPECT_EQ(p.k.isHelmetUnlockeds, g.isHelmetUnlockeds);  // padded in place, still shared
    // One line for each of the three completed values.
    EXPECT_EQ(log.lines().size(), 3u);
}

// The data directory is shared by the whole process, so the fixture remembers the previous one and
// puts it back; otherwise later tests would use a folder that is gone. Each test gets its own
// fixture object and with it a new scratch folder.
class KnightInfosControllerFile : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SaveLoadSystem::dataDirectory();
        SaveLoadSystem::SetDataDirectory(dir_.path());
    }
    void TearDown() override { SaveLoadSystem::SetDataDirectory(previous_); }
    profile_test::TempDir dir_;
    std::string previous_;
};

TEST_F(KnightInfosControllerFile, NoSaveMeansTheNewPlayerAndNothingWritten) {
    eng::LogCapture log;
    Profile p;
    p.k.Start();
    EXPECT_TRUE(log.Contains("File not found."));
    EXPECT_EQ(p.k.damage, 6);
    // Starting without a save must not create one; the folder stays empty until something is
    // saved.
    EXPECT_TRUE(dir_.Names().empty());
}

TEST_F(KnightInfosControllerFile, SaveGameWritesWhatStartReadsBack) {
    Profile p;
    p.k.LoadProfile(profile_test::FullProfile());
    p.k.level = 12;
    (*p.k.levelStars)[74] = 3;
    // Nothing flushes the save queue before the second profile starts, so a save has to be visible
    // to the next load straight away.
    p.k.SaveGame();

    Profile q;
    q.k.Start();
    EXPECT_EQ(q.k.level, 12);
    EXPECT_EQ((*q.k.levelStars)[74], 3);
    // Compared by value, since the second profile built its arrays from the file and shares none
    // with the first.
    EXPECT_TRUE(q.k.BuildGameInfos().SameValues(p.k.BuildGameInfos()));
}

TEST_F(KnightInfosControllerFile, AForeignSaveGivesTheNewPlayer) {
    // Three bytes that do not form a save: the file exists but cannot be read as a profile, unlike
    // the case above where there is none.
    profile_test::WriteFile(SaveLoadSystem::GetSavePath(), {0x00, 0x01, 0x02});
    eng::LogCapture log;
    Profile p;
    p.k.Start();
    EXPECT_EQ(p.k.level, 1);
    EXPECT_EQ(p.k.health, 70);
    EXPECT_EQ(log.lines().size(), 1u);
}

// In a scene the profile starts before components of the default order, even ones created
// earlier, so the knight finds the statistics ready in its own Start.
class ReadsProfileOnStart : public eng::Component {
public:
    void Start() override {
        seenDamage = KnightInfosController::Instance ? KnightInfosController::Instance->damage : -1;
    }
    // The two negative values tell failures apart: -2 means Start never ran, -1 that it ran while
    // no profile existed.
    float seenDamage = -2;
};

TEST_F(KnightInfosControllerFile, StartsBeforeTheComponentsThatReadIt) {
    eng::LogCapture log;
    eng::TestScene t([](eng::Scene& s) {
        // The reader is created first on purpose: if objects simply started in creation order, it
        // would run ahead of the profile and see no new player's damage of 6.
        s.CreateObject("Knight").AddComponent<ReadsProfileOnStart>();
        auto& managers = s.CreateObject("Managers");
        managers.AddComponent<Constants>();
        managers.AddComponent<KnightInfosController>();
    });
    t.Frame();
    EXPECT_EQ(t.Get<ReadsProfileOnStart>().seenDamage, 6);
    EXPECT_EQ(KnightInfosController::Instance, &t.Get<KnightInfosController>());
}

}  // namespace
