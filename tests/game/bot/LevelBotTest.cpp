// The bot plays real levels headless through the HUD's buttons, and a run is reproducible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/bot/LevelRun.h"
#include "game/bot/StageProfile.h"
#include "game/enemies/EnemyBase.h"
#include "game/enemies/RiderController.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/EnemiesManager.h"
#include "game/level/LevelManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"

namespace {

LevelRun::Outcome Play(LevelRun::Options o) {
    LevelRun run(std::move(o));
    return run.Play();
}

TEST(LevelBotTest, WinsTheFirstLevelWithANewPlayersProfile) {
    LevelRun::Options o;
    o.level = 1;
    o.profile = LevelRun::Profile::New;
    const LevelRun::Outcome out = Play(o);
    EXPECT_EQ(out.error, "");
    ASSERT_EQ(out.result, "won") << out.ToJson();
    EXPECT_EQ(out.wavesBeaten, out.totalWaves);
    EXPECT_GT(out.castleHealth, 0);
    EXPECT_GT(out.knightHealth, 0);
    EXPECT_GE(out.stars, 1);
    EXPECT_LT(out.seconds, 300) << "a won level ends well before the cap";
}

// Every stage end is won with a stage profile on every seed tried; level 15, the first siege
// tower, is the tightest (the castle ends with a quarter to a half of its health). Two seeds
// each, so a lucky draw does not hide a regression.
class StageEndTest : public ::testing::TestWithParam<int> {};

TEST_P(StageEndTest, TheBotWinsWithAStageProfile) {
    for (std::uint64_t seed : {1u, 2u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        LevelRun::Options o;
        o.level = GetParam();
        o.seed = seed;
        const LevelRun::Outcome out = Play(o);
        EXPECT_EQ(out.error, "");
        EXPECT_EQ(out.result, "won") << out.ToJson();
        EXPECT_EQ(out.wavesBeaten, out.totalWaves);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StageEndTest, ::testing::Values(15, 30, 45, 60, 75),
                         [](const ::testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });

// A rider gallops as fast as the knight runs and strikes once a pass. A hurt knight left with
// only a rider in the wave must still meet it and beat it: chased from behind or jumped over
// on every pass it would keep the wave on for ever. The first waves of levels 33 and 42 bring
// one rider, from the left and from the right; the last waves of the late finales an elite one,
// several times as tough, met by a knight down to a blow or two. The rest of the wave falls at once.
TEST(LevelBotTest, AHurtKnightBeatsTheLastRiderOfAWave) {
    struct Case {
        int level;
        int wave;  // from 0
        bool fromLeft;
        bool elite;         // the wave's toughest rider, beside an ordinary one
        float healthShare;  // the knight's health is kept at most this
    };
    const Case cases[] = {
        {33, 0, true, false, 0.3f},
        {42, 0, false, false, 0.3f},
        {60, 7, true, true, 0.06f},
        {75, 8, false, true, 0.06f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        LevelRun::Options o;
        o.level = c.level;
        LevelRun run(o);
        const eng::GameObject* wave =
            &EnemiesManager::Instance->gameObject().GetChild(static_cast<std::size_t>(c.wave));
        std::vector<RiderController*> riders;
        run.scene().FindComponents(riders);
        RiderController* rider = nullptr;
        for (RiderController* r : riders)
            if (r->gameObject().parent() == wave && (!rider || r->health > rider->health)) rider = r;
        ASSERT_NE(rider, nullptr);
        EXPECT_EQ(rider->transform().position().x < 0, c.fromLeft);
        // The waves before it fall as they come.
        std::vector<EnemyBase*> foes;
        run.scene().FindComponents(foes);
        while (!rider->gameObject().activeInHierarchy() && !run.Finished()) {
            for (EnemyBase* e : foes)
                if (e->gameObject().parent() != wave && e->gameObject().activeInHierarchy() && !e->isDead)
                    e->takeDamage(1e6f);
            run.Step();
        }
        run.Step();  // the wave's Starts
        // An elite is the toughest of its wave by far.
        for (RiderController* r : riders)
            if (c.elite && r != rider && r->gameObject().parent() == wave) {
                EXPECT_GT(rider->health, 2 * r->health);
            }
        for (EnemyBase* foe : foes)
            if (foe->gameObject().parent() == wave && foe != rider) foe->takeDamage(1e6f);
        KnightController& knight = *KnightController::Instance;

        const int frames = 90 * 60;  // ten passes of the rider
        int i = 0;
        for (; i < frames && !rider->isDead && !run.Finished(); ++i) {
            // Hurt he stays, whatever he heals meanwhile.
            knight.health = std::min(knight.health, c.healthShare * knight.startHealth);
            run.Step();
        }
        EXPECT_TRUE(rider->isDead) << run.Current().ToJson();
        std::fprintf(stderr, "TMP level %d rider start %.0f frames %d\n", c.level, rider->startHealth, i);
        EXPECT_FALSE(knight.isDead);
        // The deaths are counted once their falls have played; the last wave's win the level.
        const bool last = c.wave + 1 == run.Current().totalWaves;
        for (int i = 0; i < 8 * 60 && EnemiesManager::Instance->GetCurrentWage() == c.wave &&
                        !(last && LevelManager::Instance->GetIsWon());
             ++i)
            run.Step();
        if (last)
            EXPECT_TRUE(LevelManager::Instance->GetIsWon()) << "the level is won";
        else
            EXPECT_EQ(EnemiesManager::Instance->GetCurrentWage(), c.wave + 1) << "the wave is beaten";
    }
}

// The seconds between the last wave's fall and the win panel: a blow still on its way (a thrown
// axe, an arrow) must not fell the knight or the castle then, or the level is left neither won
// nor lost, and the next map level stays shut. Every foe falls the moment it enters; the blow
// lands right after the win.
TEST(LevelBotTest, ABlowAfterTheLastWaveLeavesTheWinStanding) {
    for (const bool atKnight : {true, false}) {
        SCOPED_TRACE(atKnight ? "the knight is struck" : "the castle is struck");
        LevelRun::Options o;
        o.level = 2;
        o.bot = false;
        LevelRun run(o);
        std::vector<EnemyBase*> foes;
        run.scene().FindComponents(foes);
        LevelManager& lm = *LevelManager::Instance;
        for (int i = 0; i < 300 * 60 && !lm.GetIsWon() && !run.Finished(); ++i) {
            for (EnemyBase* e : foes)
                if (e->gameObject().activeInHierarchy() && !e->isDead) e->takeDamage(1e6f);
            run.Step();
        }
        ASSERT_TRUE(lm.GetIsWon());
        if (atKnight)
            KnightController::Instance->TakeDamage(1e6f);
        else
            CastleController::Instance->takeDamage(1e6f);
        EXPECT_FALSE(lm.GetKnightDead() || lm.GetCastleDead());
        for (int i = 0; i < 8 * 60; ++i) run.Step();
        EXPECT_TRUE(lm.imgWin->activeSelf());
        EXPECT_FALSE(lm.imgLose->activeSelf());
        EXPECT_EQ(KnightInfosController::Instance->mapLevel, 3) << "the next level is open";
    }
}

TEST(LevelBotTest, TheSameSeedPlaysTheSameGame) {
    for (int level : {1, 5}) {
        SCOPED_TRACE("level " + std::to_string(level));
        LevelRun::Options o;
        o.level = level;
        o.seed = 7;
        o.maxSeconds = 90;
        const LevelRun::Outcome a = Play(o);
        const LevelRun::Outcome b = Play(o);
        EXPECT_EQ(a.ToJson(), b.ToJson());
        EXPECT_EQ(a.stateHash, b.stateHash);
        EXPECT_GT(a.frames, 60);
    }
}

TEST(LevelBotTest, StateHashFollowsTheGame) {
    // Different play must show in the hash: the bot against an idle knight.
    LevelRun::Options o;
    o.level = 1;
    o.maxSeconds = 30;
    const LevelRun::Outcome played = Play(o);
    o.bot = false;
    const LevelRun::Outcome idle = Play(o);
    EXPECT_NE(played.stateHash, idle.stateHash);
}

TEST(LevelBotTest, NobodyAtTheControlsLosesOrRunsOutOfTime) {
    LevelRun::Options o;
    o.level = 1;
    o.bot = false;
    o.profile = LevelRun::Profile::New;
    o.maxSeconds = 400;
    const LevelRun::Outcome out = Play(o);
    EXPECT_EQ(out.error, "");
    EXPECT_NE(out.result, "won") << out.ToJson();
    if (out.result == "lost") {
        EXPECT_EQ(out.lostBy, "castle") << "the knight stands by the wall, the castle falls";
        EXPECT_LE(out.castleHealth, 0);
    } else {
        EXPECT_EQ(out.result, "timeout");
        EXPECT_GE(out.seconds, o.maxSeconds);
    }
}

TEST(LevelBotTest, ABadLevelNumberIsReportedNotPlayed) {
    LevelRun::Options o;
    o.level = 99;
    o.maxSeconds = 1;
    const LevelRun::Outcome out = Play(o);
    EXPECT_NE(out.error.find("no map level 99"), std::string::npos) << out.error;
    EXPECT_NE(out.ToJson().find("\"error\""), std::string::npos);
}

TEST(StageProfileTest, GrowsWithTheLevelWithinWhatTheKnightLevelAllows) {
    const Constants c;
    struct Case {
        int mapLevel, knightLevel, ability;
        const char* sword;
        bool final;
    };
    const Case cases[] = {
        {1, 1, 0, "SWORD1", false},  {15, 19, 2, "SWORD4", false}, {30, 34, 4, "SWORD6", true},
        {45, 47, 6, "SWORD8", true}, {75, 50, 10, "SWORD8", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("map level " + std::to_string(k.mapLevel));
        const GameInfos g = StageProfile::ForLevel(k.mapLevel);
        EXPECT_EQ(g.level, k.knightLevel);
        EXPECT_EQ(g.mapLevel, k.mapLevel);
        EXPECT_EQ(g.damageLevel, k.ability);
        EXPECT_EQ(g.sword.value_or(""), k.sword);
        EXPECT_EQ((*g.isSkillUnlockeds)[5], k.final);
        EXPECT_TRUE((*g.isSkillUnlockeds)[0]);
        // Whatever is equipped is owned and allowed at that knight level.
        const std::string sword = *g.sword;
        const std::size_t slot = static_cast<std::size_t>(sword.back() - '1');
        EXPECT_TRUE((*g.isSwordUnlockeds)[slot]);
        EXPECT_LE(c.SWORDS_REQUIRED_LEVEL.at(sword), g.level);
        if (*g.armor != "N.A") {
            EXPECT_LE(c.ARMORS_REQUIRED_LEVEL.at(*g.armor), g.level);
        }
        if (*g.helmet != "N.A") {
            EXPECT_LE(c.HELMETS_REQUIRED_LEVEL.at(*g.helmet), g.level);
        }
        EXPECT_GE(g.comboAttack, 2);
        EXPECT_LE(g.comboAttack, 6);
        // The levels before it are beaten.
        EXPECT_EQ((*g.levelStars)[0], k.mapLevel > 1 ? 3 : 0);
    }
}

}  // namespace
