// The save notice in the real kingdom and a real level: a save that fails shows it until one
// works, and a save file that cannot be read shows it for the whole scene.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Text.h"
#include "game/knight/KnightController.h"
#include "game/menus/MenuManager.h"
#include "game/profile/Constants.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/KingdomScene.h"
#include "game/scenes/LevelScene.h"
#include "game/screenshots/ScreenRecipes.h"
#include "game/services/SaveNotice.h"
#include "tests/game/services/AdsSandbox.h"

namespace {

using Message = SaveNotice::Message;

void Kingdom(eng::Scene& s) { KingdomScene::Build(s); }
void Level(eng::Scene& s) { LevelScene::Build(s, 1); }

SaveNotice& Notice(eng::TestScene& t) { return *t.scene().FindComponent<SaveNotice>(); }
bool StripShown(eng::TestScene& t) { return t.Get("imgSaveNotice").activeInHierarchy(); }

void FailWrites() {
    SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
    ops.write = [](int, const void*, std::size_t) -> long { return errno = ENOSPC, -1; };
    SaveLoadSystem::SetFileOps(ops);
}

class SaveNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A good save first, so no earlier test's failure is still on record.
        GameInfos rich = Constants().GetDefaultGameInfos();
        rich.level = 50;
        rich.totalCoins = 400000;
        ASSERT_TRUE(SaveLoadSystem::SaveGame(rich));
    }
    void TearDown() override { SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps()); }

    adstest::AdsSandbox ads;
};

// Buying through the armory's buttons while the disk refuses: the notice comes with the
// reason; the next purchase saves and it goes.
TEST_F(SaveNoticeTest, KingdomShowsAFailedSaveUntilTheNextOneWorks) {
    eng::TestScene t(Kingdom, 1, 1, "Kingdom");
    t.Frame();
    EXPECT_EQ(Notice(t).message(), Message::None);
    EXPECT_FALSE(StripShown(t));

    std::string error;
    ASSERT_TRUE(ScreenRecipes::Enter(t.scene(), "Shop", error)) << error;
    eng::GameObject& shop = *MenuManager::Instance->imgShop;
    auto buy = [&](const char* card) {
        ASSERT_TRUE(
            ScreenRecipes::Tap(*ScreenRecipes::FindUnder(shop, std::string("card") + card), "btnInfo", error))
            << error;
        ASSERT_TRUE(ScreenRecipes::Tap(*ScreenRecipes::FindUnder(shop, std::string("detail") + card),
                                       "btnBuy", error))
            << error;
        SaveLoadSystem::FlushSaves();
        t.RunFrames(2);
        // Done with it, as a player would be: the shop's message, then the panel.
        if (eng::GameObject* n = ScreenRecipes::FindUnder(shop, "imgNotifyPanel");
            n && n->activeInHierarchy()) {
            ASSERT_TRUE(ScreenRecipes::Tap(*n, "btnCloseNotify", error)) << error;
        }
        ASSERT_TRUE(ScreenRecipes::Tap(*ScreenRecipes::FindUnder(shop, std::string("detail") + card),
                                       "btnClose", error))
            << error;
    };

    FailWrites();
    buy("Sword2");
    EXPECT_EQ(Notice(t).message(), Message::NotSaved);
    EXPECT_TRUE(StripShown(t));
    EXPECT_EQ(Notice(t).headline()->text(), "Progress could not be saved");
    EXPECT_NE(Notice(t).detail()->text().find("No space left"), std::string::npos)
        << Notice(t).detail()->text();
    // Long paths stay in the log; the strip names only the file.
    EXPECT_EQ(Notice(t).detail()->text().find(SaveLoadSystem::dataDirectory()), std::string::npos);

    SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
    buy("Sword3");
    EXPECT_EQ(Notice(t).message(), Message::None);
    EXPECT_FALSE(StripShown(t));
}

// A level's save after the knight's fall fails: the notice shows over the battle.
TEST_F(SaveNoticeTest, LevelShowsAFailedSave) {
    eng::TestScene t(Level, 1, 2, "Level1");
    t.RunSeconds(1);
    EXPECT_FALSE(StripShown(t));
    FailWrites();
    KnightController::Instance->TakeDamage(1e6f);
    // The level saves when the knight has fallen, before its lose panel. The disk work runs on
    // the writer thread, far slower than simulated frames, so each frame waits for it first.
    EXPECT_TRUE(t.RunUntil(
        [&] {
            SaveLoadSystem::FlushSaves();
            return Notice(t).message() == Message::NotSaved;
        },
        60 * 6));
    EXPECT_TRUE(StripShown(t));
}

// What cannot be read is never a reason to hide the game: every scene plays, with the notice
// up from the first frame. A directory where the save belongs, and a file the system will not
// open (we run as root, so the refusal is injected).
TEST_F(SaveNoticeTest, EverySceneSaysTheSaveCannotBeRead) {
    struct Case {
        const char* what;
        void (*breakIt)(const std::string& path);
    } const cases[] = {
        {"a directory",
         [](const std::string& path) {
             std::filesystem::remove(path);
             std::filesystem::create_directory(path);
         }},
        {"a file that will not open",
         [](const std::string&) {
             SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
             ops.open = [](const char*, int) { return errno = EACCES, -1; };
             SaveLoadSystem::SetFileOps(ops);
         }},
    };
    struct Scene {
        const char* name;
        void (*build)(eng::Scene&);
        int index;
    } const scenes[] = {{"loading", BuildGameLoadingScene, 0}, {"kingdom", Kingdom, 1}, {"level", Level, 2}};
    for (const Case& c : cases) {
        const std::string path = SaveLoadSystem::GetSavePath();
        c.breakIt(path);
        for (const Scene& s : scenes) {
            SCOPED_TRACE(std::string(c.what) + " in the " + s.name);
            eng::TestScene t(s.build, 1, s.index, s.name);
            t.Frame();
            EXPECT_EQ(Notice(t).message(), Message::Unreadable);
            EXPECT_TRUE(StripShown(t));
            EXPECT_EQ(Notice(t).headline()->text(), "The saved game cannot be read");
            t.RunSeconds(1);
            EXPECT_TRUE(StripShown(t));
        }
        SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
}

}  // namespace
