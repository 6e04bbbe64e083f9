// Every map level played to its end by the bot with the profile a player would have reached it
// with (or, from scripts/sweep, what campaign players own there): every run must be won, no wave may drag on,
// and no pool may run so short that it hands out an object still on show (a coin taken off the ground before
// the knight could pick it up).
//
// One seed per level here; scripts/sweep plays several (CW_SWEEP_SEEDS, e.g. "1-4") and adds up
// the lines this prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/bot/LevelRun.h"
#include "game/level/EnemiesManager.h"
#include "game/level/ObjectPooler.h"

namespace {

constexpr float kLongestWave = 180;

// "3", "1-4" or "1,5,9".
std::vector<std::uint64_t> Seeds() {
    const char* env = std::getenv("CW_SWEEP_SEEDS");
    std::string text = env && *env ? env : "1";
    std::vector<std::uint64_t> seeds;
    std::size_t at = 0;
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        const std::string part = text.substr(at, comma - at);
        const std::size_t dash = part.find('-');
        const std::uint64_t a = std::strtoull(part.c_str(), nullptr, 10);
        const std::uint64_t b =
            dash == std::string::npos ? a : std::strtoull(part.c_str() + dash + 1, nullptr, 10);
        for (std::uint64_t s = a; s <= b && s - a < 1000; ++s) seeds.push_back(s);
        at = comma + 1;
    }
    return seeds;
}

// CW_SWEEP_PLAYER and CW_SWEEP_REACTION_MS: who plays (the expert by default).
PlayerModel Player() {
    PlayerModel p;
    const char* who = std::getenv("CW_SWEEP_PLAYER");
    if (who && *who && !PlayerModel::Parse(who, p)) ADD_FAILURE() << "CW_SWEEP_PLAYER is " << who;
    if (const char* ms = std::getenv("CW_SWEEP_REACTION_MS"); ms && *ms) p.reactionMs = std::atoi(ms);
    return p;
}

// CW_SWEEP_PROFILE: "owned" plays what campaign players own there (scripts/sweep), where a
// level may be lost, as real saves lose it; else a stage profile, with which every level must
// be won.
LevelRun::Profile Profile() {
    const char* p = std::getenv("CW_SWEEP_PROFILE");
    return p && std::string_view(p) == "owned" ? LevelRun::Profile::Owned : LevelRun::Profile::Stage;
}

struct WaveClock {
    std::vector<float> started, ended;

    void Watch(const EnemiesManager& em) {
        const std::size_t n = em.gameObject().childCount();
        started.resize(n, -1), ended.resize(n, -1);
        const float now = eng::Time::time();
        for (std::size_t i = 0; i < n; ++i) {
            if (started[i] < 0 && em.gameObject().GetChild(i).activeSelf()) started[i] = now;
            if (ended[i] < 0 && started[i] >= 0 && static_cast<int>(i) < em.GetCurrentWage()) ended[i] = now;
        }
    }
    // The longest wave and which it was; one still under way counts up to now.
    std::pair<float, int> Longest() const {
        float longest = 0;
        int which = 0;
        for (std::size_t i = 0; i < started.size(); ++i) {
            if (started[i] < 0) continue;
            const float d = (ended[i] >= 0 ? ended[i] : eng::Time::time()) - started[i];
            if (d > longest) longest = d, which = static_cast<int>(i) + 1;
        }
        return {longest, which};
    }
};

class LevelSweep : public testing::TestWithParam<int> {};

TEST_P(LevelSweep, TheBotWinsEveryWaveInTimeAndNoPoolRunsShort) {
    const int level = GetParam();
    eng::Log::SetSink([](std::string_view) {});
    for (std::uint64_t seed : Seeds()) {
        SCOPED_TRACE("level " + std::to_string(level) + " seed " + std::to_string(seed));
        LevelRun run({.level = level, .player = Player(), .seed = seed, .profile = Profile()});
        WaveClock waves;
        while (!run.Finished()) {
            run.Step();
            if (EnemiesManager::Instance) waves.Watch(*EnemiesManager::Instance);
        }
        const LevelRun::Outcome o = run.Current();
        const auto [longest, wave] = waves.Longest();
        std::string pools, short_;
        if (ObjectPooler::Instance)
            for (const ObjectPooler::Pool& p : ObjectPooler::Instance->pools) {
                const ObjectPooler::PoolQueue* q = ObjectPooler::Instance->FindPool(p.tag);
                if (!q) continue;
                pools += " " + p.tag + "=" + std::to_string(q->peakActive) + "/" + std::to_string(q->size());
                if (q->handedOutInUse > 0)
                    short_ += " " + p.tag + " (" + std::to_string(q->handedOutInUse) + " taken in use)";
            }
        std::printf(
            "sweep level=%d seed=%llu result=%s seconds=%.1f longestWave=%.1f wave=%d/%d castle=%.0f/%.0f "
            "pools:%s\n",
            level, static_cast<unsigned long long>(seed), o.result.c_str(), o.seconds, longest, wave,
            o.totalWaves, o.castleHealth, o.castleStartHealth, pools.c_str());
        EXPECT_EQ(o.error, "");
        if (Profile() == LevelRun::Profile::Stage || o.result == "timeout") {
            EXPECT_TRUE(o.won()) << o.ToJson();
        }
        EXPECT_LE(longest, kLongestWave) << "wave " << wave << " of " << o.totalWaves;
        EXPECT_EQ(short_, "") << "pools that ran short:" << short_;
    }
}

INSTANTIATE_TEST_SUITE_P(MapLevels, LevelSweep, testing::Range(1, 76),
                         [](const testing::TestParamInfo<int>& i) {
                             return "Level" + std::to_string(i.param);
                         });

}  // namespace
