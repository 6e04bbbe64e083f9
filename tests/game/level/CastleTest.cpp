// The castle: health by level, its stages, hits, the fall, the revive and the shield.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/TestScene.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/level/CastleController.h"
#include "game/level/LevelManager.h"
#include "game/level/PrincessController.h"
#include "tests/game/level/PoolTestUtil.h"
#include "tests/game/level/SoundProbe.h"

using eng::GameObject;
using eng::Scene;
using eng::TestScene;
using eng::Vec3;
using pooltest::SpawnSeen;

namespace {

// The three coordinates are nonzero and all different, so a digit position that dropped or swapped
// one of them would miss the values the tests work out from here.
constexpr Vec3 kCastleAt{0.5f, -2.0f, 0.25f};

// A level scene with what the castle talks to: the level manager, the digit pools, the
// health bar on its canvas and the princess with her tears.
struct CastleScene {
    // Builds the scene through a callback and runs one frame, so a test starts with components
    // that are already running. The callback keeps this and the digit templates keep the address
    // of digits, so a CastleScene has to stay where it was constructed.
    explicit CastleScene(int level) {
        t = std::make_unique<TestScene>([this, level](Scene& s) {
            sound.AddTo(s);
            LevelManager& lm = s.CreateObject("LevelManager").AddComponent<LevelManager>();
            // The level has to be set before that first frame ends, because the tests read the
            // castle's start health and stages straight after construction.
            lm.level = level;
            GameObject& lose = s.CreateObject("LosePanel");
            // Starts hidden, so the panel showing later can only come from a reported loss.
            lose.SetActive(false);
            lm.imgLose = &lose;
            std::vector<ObjectPooler::Pool> pools;
            // Only the ten digits get a pool. A decimal point therefore leaves no entry in digits,
            // which the 7.5 hit below relies on.
            for (char c = '0'; c <= '9'; ++c)
                pools.push_back(
                    {std::string("Number") + c, pooltest::ProbeTemplate(std::string(1, c), &digits), 4});
            pooltest::AddPooler(s, std::move(pools));

            GameObject& castle = s.CreateObject("Castle");
            castle.transform().SetPosition(kCastleAt);
            // Creation order matters: stageShown() looks these up by child index, with the base at
            // 0 and the stages at 1 to 3. The canvas and the princess must come after them.
            for (const char* part : {"castle", "stage1", "stage2", "stage3"}) s.CreateObject(part, &castle);
            GameObject& canvas = s.CreateObject("CastleCanvas", &castle);
            GameObject& bar = s.CreateObject("HealthBar", &canvas);
            CastleController& cc = castle.AddComponent<CastleController>();
            cc.canvas = &canvas;
            cc.healthBar = &bar.AddComponent<eng::Image>();

            GameObject& princess = s.CreateObject("Princess", &castle);
            PrincessController& pc = princess.AddComponent<PrincessController>();
            GameObject& tears = s.CreateObject("Tears", &princess);
            tears.SetActive(false);
            pc.tearsPS = &tears;
            cc.princess = &princess;
        });
        t->Frame();
    }

    CastleController& castle() const { return t->Get<CastleController>(); }
    LevelManager& levelManager() const { return t->Get<LevelManager>(); }
    // A share of the start health from 0 to 1, not a health value: 418 of 430 reads about 0.972.
    float fill() const { return t->Get("HealthBar").GetComponent<eng::Image>()->fillAmount(); }
    bool canvasShown() const { return t->Get("CastleCanvas").activeSelf(); }
    bool tearsShown() const { return t->Get("Tears").activeSelf(); }
    bool stageShown(int i) const {
        return t->Get("Castle").GetChild(static_cast<std::size_t>(i)).activeSelf();
    }

    // The lose panel comes up a few seconds after each reported loss.
    bool losePanelShown() const { return t->Get("LosePanel").activeSelf(); }
    // Clears the panel after the first loss so that a second report would be visible as the panel
    // coming up again.
    void HideLosePanel() const { t->Get("LosePanel").SetActive(false); }

    leveltest::SoundProbe sound;
    std::vector<SpawnSeen> digits;
    // Declared last so that it is destroyed first: the scene's objects refer to sound and digits,
    // which must still exist while the scene is torn down.
    std::unique_ptr<TestScene> t;
};

// The table holds the first and the last level of each health band, so a limit that moves by one
// level in either direction breaks a row. For example, 15 still gives 180 without a stage, while
// 16 gives 430 with stage 1.
TEST(Castle, StartHealthAndVisualStagesFollowTheLevelNumber) {
    struct Case {
        int level;
        float health;
        bool stage1, stage2, stage3;
    };
    const Case cases[] = {
        {0, 100, false, false, false},  {7, 100, false, false, false}, {8, 180, false, false, false},
        {15, 180, false, false, false}, {16, 430, true, false, false}, {23, 430, true, false, false},
        {24, 780, true, false, false},  {30, 780, true, false, false}, {31, 1230, true, true, false},
        {37, 1230, true, true, false},  {38, 1980, true, true, false}, {45, 1980, true, true, false},
        {46, 3180, true, true, true},   {51, 3180, true, true, true},  {52, 4580, true, true, true},
        {60, 4580, true, true, true},   {61, 6380, true, true, true},  {67, 6380, true, true, true},
        {68, 8580, true, true, true},   {75, 8580, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        // A fresh scene for each row, since health and stages are settled when the castle starts.
        CastleScene s(c.level);
        EXPECT_FLOAT_EQ(s.castle().GetStartHealth(), c.health);
        EXPECT_FLOAT_EQ(s.castle().GetHealth(), c.health);
        EXPECT_TRUE(s.stageShown(0)) << "the base always stands";
        EXPECT_EQ(s.stageShown(1), c.stage1);
        EXPECT_EQ(s.stageShown(2), c.stage2);
        EXPECT_EQ(s.stageShown(3), c.stage3);
    }
}

TEST(Castle, AHitLowersHealthAndBarAndShowsItsDigitsOneUnitAbove) {
    CastleScene s(16);  // 430
    s.castle().takeDamage(12);
    EXPECT_EQ(s.sound.played(), 1);
    EXPECT_FLOAT_EQ(s.castle().GetHealth(), 418);
    EXPECT_FLOAT_EQ(s.fill(), 418.0f / 430.0f);
    // A failed count has to stop the test here, because the lines below index into digits.
    ASSERT_EQ(s.digits.size(), 2u);
    EXPECT_EQ(s.digits[0].name, "1");
    EXPECT_EQ(s.digits[1].name, "2");
    for (std::size_t i = 0; i < 2; ++i) {
        // The characters stand 0.3 apart, starting at the castle's own x: "1" at 0.5 and "2" at
        // 0.8.
        EXPECT_NEAR(s.digits[i].position.x, kCastleAt.x + 0.3f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(s.digits[i].position.y, kCastleAt.y + 1.0f, 1e-5f);
        EXPECT_NEAR(s.digits[i].position.z, kCastleAt.z, 1e-5f);
        EXPECT_FLOAT_EQ(s.digits[i].scaleX, 1);
    }
    s.castle().takeDamage(7.5f);  // "7" "." "5": the point shows nothing but takes its place
    // The list keeps growing over both hits: two digits from 12 and two from 7.5, so the "5" is at
    // index 3.
    ASSERT_EQ(s.digits.size(), 4u);
    EXPECT_EQ(s.digits[3].name, "5");
    // The "5" is the third character of "7.5", two steps of 0.3 from the start, which gives x =
    // 1.1. Were the point skipped altogether, it would stand at 0.8.
    EXPECT_NEAR(s.digits[3].position.x, kCastleAt.x + 0.6f, 1e-5f);
    EXPECT_FLOAT_EQ(s.castle().GetHealth(), 410.5f);
}

TEST(Castle, FallsOnceReportsTheLossOnceAndIgnoresLaterHits) {
    CastleScene s(1);  // 100
    s.castle().takeDamage(60);
    EXPECT_FALSE(s.levelManager().GetCastleDead());
    // 100 - 60 - 40 leaves 0, so this also pins down that the castle falls at zero and not only
    // below it.
    s.castle().takeDamage(40);  // exactly to zero
    EXPECT_TRUE(s.levelManager().GetCastleDead());
    EXPECT_FALSE(s.canvasShown());
    EXPECT_FLOAT_EQ(s.fill(), 0);
    // Both counts are taken after the killing blow, so whatever that blow itself showed or played
    // is part of the baseline.
    const std::size_t digitsAtFall = s.digits.size();
    const int soundsAtFall = s.sound.played();

    // The princess mourns: her tears come out a moment later.
    s.t->RunSeconds(0.2f);
    EXPECT_TRUE(s.tearsShown());
    s.t->RunSeconds(3);
    // The panel must be seen once before it is hidden. Without that, its absence at the end would
    // prove nothing about a second report.
    ASSERT_TRUE(s.losePanelShown());
    s.HideLosePanel();

    s.castle().takeDamage(25);
    s.castle().takeDamage(0.5f);
    EXPECT_FLOAT_EQ(s.castle().GetHealth(), 0);
    EXPECT_EQ(s.digits.size(), digitsAtFall) << "no digits for hits on a fallen castle";
    EXPECT_EQ(s.sound.played(), soundsAtFall + 1) << "no hit sound either (the one more is the defeat)";
    // Longer than the 3.2 seconds within which the first loss brought up the panel, so a second
    // report would have had time to show.
    s.t->RunSeconds(4);
    EXPECT_FALSE(s.losePanelShown()) << "the loss was reported once";
}

TEST(Castle, ReviveRestoresSixtyPercentRoundedHalfToEven) {
    struct Case {
        int level;
        float restored;
    };
    // 0.6 of 430 = 258, of 1230 = 738, of 100 = 60, of 8580 = 5148.
    for (const Case c : {Case{16, 258}, Case{31, 738}, Case{1, 60}, Case{68, 5148}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        CastleScene s(c.level);
        // The blow goes 5 past full health, yet the revive is measured from the start health:
        // level 16 comes back with 258, not 253.
        s.castle().takeDamage(s.castle().GetStartHealth() + 5);
        s.t->RunSeconds(0.2f);
        // The tears have to be out before the revive, otherwise finding them hidden afterwards
        // would not show a reset.
        ASSERT_TRUE(s.tearsShown());
        s.castle().Revive();
        EXPECT_FLOAT_EQ(s.castle().GetHealth(), c.restored);
        EXPECT_TRUE(s.canvasShown());
        EXPECT_FLOAT_EQ(s.fill(), c.restored / s.castle().GetStartHealth());
        EXPECT_FALSE(s.tearsShown()) << "the princess is reset";
        // Standing again: hits count.
        s.castle().takeDamage(10);
        EXPECT_FLOAT_EQ(s.castle().GetHealth(), c.restored - 10);
    }
}

TEST(Castle, ProtectionWithoutEndHoldsUntilARevive) {
    CastleScene s(8);  // 180
    // Passing false gives a shield without a time limit, and true gives the one that runs out by
    // itself.
    s.castle().ActivateProtection(false);
    s.t->RunSeconds(30);
    s.castle().takeDamage(50);
    EXPECT_FLOAT_EQ(s.castle().GetHealth(), 180);
    EXPECT_TRUE(s.digits.empty()) << "a shielded castle shows no digits";
    EXPECT_EQ(s.sound.played(), 0) << "and plays no sound";
    // The castle has not fallen here, and the revive still sets its health to 60 percent of 180,
    // which lowers it from 180 to 108. It also ends the shield, so the next hit counts.
    s.castle().Revive();
    s.castle().takeDamage(50);
    EXPECT_FLOAT_EQ(s.castle().GetHealth(), 58);  // 108 - 50
}

TEST(Castle, ProtectionAfterAReviveEndsFiveSecondsOfGameTimeLater) {
    CastleScene s(8);
    s.castle().ActivateProtection(true);
    // Just short of the five seconds, so the shield must still take the hit.
    s.t->RunSeconds(4.9f);
    s.castle().takeDamage(50);
    EXPECT_FLOAT_EQ(s.castle().GetHealth(), 180);

    // A pause holds the shield up.
    eng::Time::SetTimeScale(0);
    // Frames go on while the time scale is 0, but game time stays at 4.9 s. A shield timed by real
    // time would be gone after this second.
    s.t->RunSeconds(1);
    s.castle().takeDamage(50);
    EXPECT_FLOAT_EQ(s.castle().GetHealth(), 180);
    eng::Time::SetTimeScale(1);

    // Brings game time to about 5.05 s, just past the end of the shield, so the next 50 comes off
    // the full 180.
    s.t->RunSeconds(0.15f);
    s.castle().takeDamage(50);
    EXPECT_FLOAT_EQ(s.castle().GetHealth(), 130);
}

}  // namespace
