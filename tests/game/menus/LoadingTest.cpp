/*
 * Runs the loading scene on a save directory of its own and checks what it does to the save file
 * and when it gives way to the kingdom. Each test creates a LoadingRun before the scene, because
 * the scene must find the temporary directory already set. Missing, good and damaged files are
 * told apart by a log message and by the file's bytes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Image.h"
#include "game/menus/LoadingScene.h"
#include "game/menus/LoadingScreen.h"
#include "game/profile/Constants.h"
#include "game/profile/SaveLoadSystem.h"
#include "tests/game/profile/ProfileTestUtil.h"

namespace {

// Its presence in the log marks the branch for a missing file, and its absence shows that the file
// was found.
constexpr char kMissing[] = "Game file does not exist.";

struct LoadingRun {
    profile_test::TempDir dir;
    eng::LogCapture log;
    LoadingRun() { SaveLoadSystem::SetDataDirectory(dir.path()); }
};

TEST(LoadingSceneTest, AFirstStartWritesTheNewPlayersProfileOnce) {
    LoadingRun run;
    {
        // The inner scope destroys the first scene before the second start is played.
        eng::TestScene t(BuildLoadingScene, 1, 0, "Loading");
        t.Register(1, "Kingdom", [](eng::Scene&) {});
        t.Frame();
        EXPECT_TRUE(run.log.Contains(kMissing));
        ASSERT_TRUE(SaveLoadSystem::SaveFileExists());
        const std::optional<GameInfos> saved = SaveLoadSystem::LoadGame();
        ASSERT_TRUE(saved);
        const GameInfos fresh = Constants().GetDefaultGameInfos();
        EXPECT_EQ(saved->mapLevel, 1);
        EXPECT_EQ(saved->level, fresh.level);
        EXPECT_EQ(saved->totalCoins, fresh.totalCoins);
        EXPECT_EQ(*saved->levelStars, *fresh.levelStars);
        EXPECT_EQ(saved->sword, fresh.sword);
    }
    // The next start finds the file and leaves it as it is.
    const auto bytes = profile_test::ReadFile(SaveLoadSystem::GetSavePath());
    const auto stamp = std::filesystem::last_write_time(SaveLoadSystem::GetSavePath());
    // Drops the first start's message so that only the second start can bring it back.
    run.log.Clear();
    eng::TestScene again(BuildLoadingScene, 1, 0, "Loading");
    again.RunFrames(3);
    EXPECT_FALSE(run.log.Contains(kMissing));
    EXPECT_EQ(profile_test::ReadFile(SaveLoadSystem::GetSavePath()), bytes);
    EXPECT_EQ(std::filesystem::last_write_time(SaveLoadSystem::GetSavePath()), stamp);
}

TEST(LoadingSceneTest, ADamagedSaveIsNotReplacedHere) {
    LoadingRun run;
    // The file exists but is no valid save, so it must count neither as missing nor as something
    // to overwrite.
    const profile_test::Bytes junk = {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    profile_test::WriteFile(SaveLoadSystem::GetSavePath(), junk);
    eng::TestScene t(BuildLoadingScene, 1, 0, "Loading");
    t.RunFrames(3);
    EXPECT_FALSE(run.log.Contains(kMissing));
    EXPECT_EQ(profile_test::ReadFile(SaveLoadSystem::GetSavePath()), junk);
}

TEST(LoadingSceneTest, TheKingdomLoadsHalfASecondLaterWithTheBar) {
    LoadingRun run;
    eng::TestScene t(BuildLoadingScene, 1, 0, "Loading");
    t.Register(1, "Kingdom", [](eng::Scene&) {});
    eng::Image* bar = t.Get<LoadingScreen>().imgLoadBar;
    ASSERT_NE(bar, nullptr);
    // Stops just short of the half second, when the bar must still be empty.
    t.RunSeconds(0.45f);
    EXPECT_EQ(t.scene().buildIndex(), 0);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    std::vector<float> fills;
    ASSERT_TRUE(t.RunUntil(
        [&] {
            // The scene is checked first because the bar belongs to the loading scene and must not
            // be read once the kingdom has replaced it.
            if (t.scene().buildIndex() == 1) return true;
            fills.push_back(bar->fillAmount());
            return false;
        },
        60));
    ASSERT_FALSE(fills.empty());
    EXPECT_FLOAT_EQ(fills.back(), 1.0f);
    // About 0.5 s after the start: the first fill shows within a few frames of the delay.
    EXPECT_LE(fills.size(), 12u);
}

}  // namespace
