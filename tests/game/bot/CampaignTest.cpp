// The campaign plays the real game from the loading screen: the kingdom scene, its shops and
// stage map pressed through their buttons, and each level with the level bot.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <new>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/AllocCounter.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ads/AdsRuntime.h"
#include "game/bot/Campaign.h"
#include "game/bot/CampaignReport.h"
#include "game/level/LevelManager.h"
#include "game/level/ObjectPooler.h"
#include "game/level/Spawn.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace {

long Allocations() { return static_cast<long>(eng::AllocCounter::ThisThread()); }

// Faults of other parts of the game that the slices note and go past; none today, so every
// rule, allocations in the battle's frames among them, stops them.
const std::vector<std::string> kKnownFaults = {};

Campaign::Options Slice(int untilLevel, std::uint64_t seed = 1) {
    Campaign::Options o;
    o.seed = seed;
    o.untilLevel = untilLevel;
    o.maxAttempts = 6;
    o.goPast = kKnownFaults;
    o.allocations = Allocations;
    return o;
}

void Report(const CampaignResult& r) {
    for (const CampaignFault& f : r.passed) std::cout << "known fault: " << f.ToLine() << "\n";
    if (r.fault) ADD_FAILURE() << r.fault->ToLine();
}

GameInfos ReadSave(const std::string& dir) {
    auto read = SaveLoadSystem::ReadSaveFile(dir + "/" + std::string(SaveLoadSystem::kFileName));
    EXPECT_TRUE(read.infos) << read.message;
    return read.infos ? *read.infos : Constants().GetDefaultGameInfos();
}

void WriteSave(const std::string& dir, const GameInfos& g) {
    ASSERT_TRUE(SaveLoadSystem::SaveGame(dir + "/" + std::string(SaveLoadSystem::kFileName), g));
}

// The CI slice: a new player's first five levels, every rule checked on every frame.
TEST(CampaignTest, FirstFiveLevelsFromANewSave) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer stage plays the shorter slice";
#endif
    profile_test::TempDir dir("cw-campaign");
    Campaign::Options o = Slice(5);
    o.dataDir = dir.path();
    std::vector<CampaignAttempt> streamed;
    o.onAttempt = [&](const CampaignAttempt& a) { streamed.push_back(a); };
    CampaignResult r = Campaign(o).Run();
    Report(r);
    EXPECT_EQ(r.stop, "done");
    EXPECT_EQ(r.levelsWon, 5);
    ASSERT_EQ(streamed.size(), r.attempts.size());

    // Levels in order, each retried until won, one won attempt each.
    int level = 1, attempt = 0, previous = 0;
    for (const CampaignAttempt& a : r.attempts) {
        SCOPED_TRACE(a.ToJson());
        attempt = a.level == previous ? attempt + 1 : 1;
        previous = a.level;
        EXPECT_EQ(a.level, level);
        EXPECT_EQ(a.attempt, attempt);
        EXPECT_GT(a.seconds, 10);
        EXPECT_GE(a.coinsAfter, a.coinsBefore - a.spent);
        if (a.result == "won") {
            ++level;
            EXPECT_GE(a.stars, 1);
            EXPECT_GT(a.castleLeft, 0);
        } else {
            EXPECT_FALSE(a.lostBy.empty());
        }
    }
    EXPECT_EQ(level, 6);

    // What the game saved is what the campaign saw.
    const GameInfos save = ReadSave(dir.path());
    EXPECT_EQ(save.mapLevel, 6);
    EXPECT_EQ(save.totalCoins, r.coins);
    EXPECT_EQ(save.level, r.attempts.back().knightLevel);
    for (int l = 0; l < 5; ++l) EXPECT_GE((*save.levelStars)[static_cast<std::size_t>(l)], 1);
    EXPECT_EQ((*save.levelStars)[5], 0);
}

// A player with coins and levels but no purchases yet shops through the screens: tabs, cards,
// detail panels, buy and equip buttons, and what it bought is in the save.
TEST(CampaignTest, ShopsThroughTheScreensBeforeTheBattle) {
    profile_test::TempDir dir("cw-campaign-shop");
    const Constants table;
    GameInfos start = table.GetDefaultGameInfos();
    start.level = 10;
    start.totalCoins = 30000;
    WriteSave(dir.path(), start);
    Campaign::Options o = Slice(1);
    o.dataDir = dir.path();
    CampaignResult r = Campaign(o).Run();
    Report(r);
    ASSERT_FALSE(r.attempts.empty());
    const CampaignAttempt& first = r.attempts.front();
    EXPECT_EQ(first.coinsBefore, start.totalCoins - first.spent);
    EXPECT_GT(first.spent, start.totalCoins / 2);

    const GameInfos save = ReadSave(dir.path());
    EXPECT_EQ(save.comboAttack, 4);                // strikes 3 and 4 (level 4 and 10)
    EXPECT_TRUE((*save.isSkillUnlockeds)[1]);      // speed boost
    EXPECT_TRUE((*save.isSkillUnlockeds)[2]);      // ice spell
    EXPECT_EQ(save.sword.value_or(""), "SWORD3");  // bought, then worn
    EXPECT_EQ(save.pet.value_or(""), "HECKY");
    for (const char* key : {"ATTACK3", "ATTACK4", "SPEED BOOST", "SKILL2", "SWORD3", "HECKY"})
        EXPECT_NE(std::find(first.bought.begin(), first.bought.end(), key), first.bought.end()) << key;
}

// Busy battles from mid-campaign saves, every rule on: a wave that enables hundreds of
// components at once (their Starts queue together), and a crowd at the castle wall whose
// overlapping triggers outnumber the colliders. Each once grew a list in a battle frame.
TEST(CampaignTest, BusyBattlesAllocateNothingPerFrame) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer stage plays the shorter slice";
#endif
    struct Case {
        int level;
        int knightLevel;
        int coins;  // what the campaign had earned by then, for the shops
        std::uint64_t seed;
    };
    for (const Case& c : {Case{27, 29, 5833, 1}, Case{30, 32, 6910, 8}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        profile_test::TempDir dir("cw-campaign-busy");
        GameInfos start = Constants().GetDefaultGameInfos();
        start.level = c.knightLevel;
        start.totalCoins = c.coins;
        start.mapLevel = c.level;
        for (int l = 0; l < c.level - 1; ++l) (*start.levelStars)[static_cast<std::size_t>(l)] = 3;
        WriteSave(dir.path(), start);
        Campaign::Options o = Slice(c.level, c.seed);
        o.dataDir = dir.path();
        o.maxAttempts = 2;
        const CampaignResult r = Campaign(o).Run();
        Report(r);
        ASSERT_FALSE(r.attempts.empty());
        EXPECT_EQ(r.attempts.front().level, c.level);
    }
}

// With the network on, revive videos are taken and now and then closed before their end: only
// one watched through brings the level back, every rule holds and a seed repeats itself. Seed 16
// closes its first offer early at level 28 and loses it; seed 3 watches one through at level 15.
TEST(CampaignTest, AdsCampaignRevivesOnlyOnAVideoWatchedThrough) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer stage plays the shorter slice";
#endif
    struct Case {
        std::uint64_t seed;
        int level;
        bool closedEarly;  // else revived
    };
    for (const Case& c : {Case{16, 28, true}, Case{3, 15, false}}) {
        SCOPED_TRACE("seed " + std::to_string(c.seed));
        Campaign::Options o = Slice(c.level, c.seed);
        o.ads = true;
        const CampaignResult r = Campaign(o).Run();
        Report(r);
        EXPECT_EQ(r.stop, "done");
        bool seen = false;
        for (const CampaignAttempt& a : r.attempts) {
            EXPECT_FALSE(a.videoClosedEarly && a.revived);
            if (a.videoClosedEarly) {
                EXPECT_EQ(a.result, "lost") << a.ToJson();
            }
            if (a.level == c.level && (c.closedEarly ? a.videoClosedEarly : a.revived)) seen = true;
        }
        EXPECT_TRUE(seen) << "level " << c.level << " had no such video";
        if (c.closedEarly) {
            const CampaignResult again = Campaign(o).Run();
            EXPECT_EQ(again.stateHash, r.stateHash);
            EXPECT_EQ(again.attempts.size(), r.attempts.size());
        }
    }
}

// The check behind it: a game that revived on a video closed early stops the campaign.
TEST(CampaignTest, ARevivalOnAVideoClosedEarlyStopsTheCampaign) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer stage plays the shorter slice";
#endif
    Campaign::Options o = Slice(28, 16);
    o.ads = true;
    o.goPast = {"alloc"};  // the revival forced from outside the frame may allocate
    bool open = false;
    o.afterFrame = [&open] {
        auto& ads = eng::ads::AdsRuntime::Get();
        const bool now = ads.panelOpen();
        // The fault: the close itself brings the level back.
        const LevelManager* lm = LevelManager::Instance;
        if (open && !now && lm && (lm->GetCastleDead() || lm->GetKnightDead()) && !ads.screen().rewardEarned)
            LevelManager::Instance->CompleteWatchingVideoReward();
        open = now;
    };
    const CampaignResult r = Campaign(o).Run();
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(r.fault->rule, "revive") << r.fault->ToLine();
    EXPECT_EQ(r.fault->level, 28);
}

// A broken rule ends the campaign with where it happened: here the profile is handed more
// coins than the game allows a second into level 1 (no save can hold that: the reader refuses it).
TEST(CampaignTest, BrokenRuleStopsWithWhereItHappened) {
    Campaign::Options o = Slice(1, 7);
    int levelFrames = 0;
    o.afterFrame = [&levelFrames] {
        if (LevelManager::Instance && LevelManager::Instance->level == 1 && ++levelFrames == 60)
            KnightInfosController::Instance->totalCoins = 600000;
    };
    const CampaignResult r = Campaign(o).Run();
    ASSERT_TRUE(r.fault);
    EXPECT_EQ(r.stop, "fault");
    EXPECT_EQ(r.fault->rule, "coins");
    EXPECT_EQ(r.fault->scene, "Level1");
    EXPECT_EQ(r.fault->level, 1);
    EXPECT_EQ(r.fault->attempt, 1);
    EXPECT_NE(r.fault->ToLine().find(
                  "invariant coins broken: 600000 coins (scene Level1, level 1, attempt 1, frame "),
              std::string::npos)
        << r.fault->ToLine();
    EXPECT_NE(r.fault->ToLine().find("seed 7)"), std::string::npos);
    EXPECT_TRUE(r.attempts.empty());
}

// The rules read from the engine's and the pools' own counts still see every breach: an
// object made (even one destroyed again at once), a component added, a pool wrapped round
// onto objects still on show.
TEST(CampaignTest, MadeObjectsAndOverdrawnPoolsStopTheCampaign) {
    struct Case {
        const char* rule;
        const char* detail;
        std::function<void(eng::Scene&)> breakIt;
    };
    const Case cases[] = {
        {"objects", "1 objects created after the scene was built (intruder last)",
         [](eng::Scene& s) { s.CreateObject("intruder"); }},
        {"objects", "1 objects created after the scene was built",
         [](eng::Scene& s) { s.Destroy(s.CreateObject("ghost")); }},
        {"objects", "1 components added after the scene was built",
         [](eng::Scene& s) { s.FindObject("btnPause")->AddComponent<eng::Component>(); }},
        {"pool", "\"Smoke\" handed out 1 of its ",
         [](eng::Scene&) {
             const int n = static_cast<int>(ObjectPooler::Instance->FindPool("Smoke")->size());
             for (int i = 0; i <= n; ++i) Pools::Spawn("Smoke", {0, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detail);
        Campaign::Options o = Slice(1, 3);
        int levelFrames = 0;
        o.afterFrame = [&] {
            if (LevelManager::Instance && LevelManager::Instance->level == 1 && ++levelFrames == 120)
                c.breakIt(*eng::SceneManager::Get().activeScene());
        };
        const CampaignResult r = Campaign(o).Run();
        ASSERT_TRUE(r.fault);
        EXPECT_EQ(r.fault->rule, c.rule);
        EXPECT_NE(r.fault->detail.find(c.detail), std::string::npos) << r.fault->ToLine();
        EXPECT_EQ(r.fault->scene, "Level1");
    }
}

}  // namespace
