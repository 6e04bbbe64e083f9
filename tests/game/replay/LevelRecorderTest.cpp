/*
 * Plays level 3 through its on-screen buttons while LevelRecorder watches, then replays the saved
 * file without a window and expects the same frame count and state hash. WindowedGame pushes mouse
 * events into the input queue and steps the recorder and the engine together. The recording starts
 * when the level is entered and is saved on the way back to the menu; ReplayFile loads it and
 * LevelRun plays it. Both halves use the same engine singletons, so the game must be destroyed
 * before the replay is built.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/HelpOverlay.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/LevelRun.h"
#include "game/bot/StageProfile.h"
#include "game/menus/UILevelsManager.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/replay/LevelRecorder.h"
#include "game/replay/ReplayFile.h"
#include "game/scenes/GameScenes.h"

namespace {

namespace fs = std::filesystem;

// The game as the window runs it: every scene registered, the recorder at each frame
// boundary, and a mouse on the screen's buttons.
class WindowedGame {
public:
    // The order matters: leftovers of an earlier test are cleared first, and the save is written
    // to the new data directory before the first scene loads, so the game starts from that
    // profile. The fixed seed makes the run repeatable.
    WindowedGame(const std::string& dir, const GameInfos& save) : recorder(dir + "/replays") {
        eng::SceneManager::Get().Reset();
        eng::Time::Reset();
        eng::Random::Seed(11);
        eng::InputQueue::Get().Clear();
        SaveLoadSystem::SetDataDirectory(dir);
        EXPECT_TRUE(SaveLoadSystem::SaveGame(save));
        RegisterGameScenes();
        eng::SceneManager::Get().LoadScene(1);
        Frames(2);
    }
    // Leaves the shared engine state empty for whoever runs next. The body runs before the members
    // are destroyed, so the recorder still exists while the scenes are torn down.
    ~WindowedGame() {
        eng::SceneManager::Get().Reset();
        eng::Time::Reset();
        eng::InputQueue::Get().Clear();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The recorder's turn comes before the engine's, so presses pushed between two frames
            // are still in the queue when it looks.
            recorder.BeforeFrame();
            eng::Engine::Frame();
        }
    }
    int sceneIndex() const { return eng::SceneManager::Get().activeScene()->buildIndex(); }
    // The limit of 600 frames turns a scene that never loads into a failed check instead of an
    // endless loop.
    bool RunUntilScene(int index) {
        for (int i = 0; i < 600 && sceneIndex() != index; ++i) Frames(1);
        return sceneIndex() == index;
    }
    // Looks in the scene that is active now, so a button can be asked for only once its scene has
    // loaded.
    eng::Vec2 Center(const char* name) const {
        eng::Scene& s = *eng::SceneManager::Get().activeScene();
        eng::GameObject* o = s.FindObject(name);
        EXPECT_NE(o, nullptr) << name;
        return s.GetSystem<eng::UiSystem>().ScreenCenterOf(*o->GetComponent<eng::RectTransform>());
    }
    void Mouse(eng::InputEvent::Type type, eng::Vec2 at) {
        eng::InputEvent e;
        e.type = type;
        e.position = at;
        eng::InputQueue::Get().Push(e);
    }
    // The position is taken once, so the release lands where the press did even if the button has
    // moved or vanished meanwhile. The extra frame at the end lets the game handle the release
    // before the next press is queued.
    void Hold(const char* button, int frames) {
        const eng::Vec2 at = Center(button);
        Mouse(eng::InputEvent::Type::PointerDown, at);
        Frames(frames);
        Mouse(eng::InputEvent::Type::PointerUp, at);
        Frames(1);
    }
    void Tap(const char* button) { Hold(button, 2); }

    LevelRecorder recorder;
};

// The process id keeps parallel runs apart. The replays folder is made here because the test puts
// old recordings in it before a recorder exists.
fs::path FreshDir(const char* name) {
    fs::path p = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
    fs::remove_all(p);
    fs::create_directories(p / "replays");
    return p;
}

TEST(LevelRecorder, ALevelPlayedInTheWindowReplaysHeadlessToItsHash) {
    const fs::path dir = FreshDir("castlewatch-window-record");
    // Ten older recordings: the oldest goes when the new one is kept.
    for (int i = 0; i < LevelRecorder::kKeep; ++i)
        std::ofstream(dir / "replays" / ("2000-01-01_00-00-0" + std::to_string(i) + "_level01.cwreplay"))
            << "old";
    std::string path;
    {
        // The inner scope ends the windowed game before LevelRun starts; path is declared outside
        // it because the recorder that knows it goes too.
        WindowedGame game(dir.string(), StageProfile::ForLevel(3));
        ASSERT_TRUE(UILevelsManager::Instance);
        UILevelsManager::Instance->OnButtonLevelPressed(3);
        // Level 3 is scene 4, since scene 1 is the menu.
        ASSERT_TRUE(game.RunUntilScene(4));
        ASSERT_TRUE(game.recorder.recording());
        game.Frames(200);  // the first wave marches in
        game.Hold("btnMoveRight", 90);
        game.Tap("btnJump");
        for (int i = 0; i < 6; ++i) game.Tap("btnAttack");
        game.Frames(90);
        // The help overlay covers the game; the press that closes it lands on the move
        // button's place, and must not walk the knight in the replay.
        eng::HelpOverlay::Toggle(*eng::SceneManager::Get().activeScene(), eng::HelpOverlay::ReplayLines());
        game.Frames(5);
        game.Hold("btnMoveRight", 40);
        ASSERT_FALSE(eng::HelpOverlay::IsShown(*eng::SceneManager::Get().activeScene()))
            << "the tap closed it";
        // With the overlay gone, this hold reaches the knight again, so the recording also covers
        // play after the interruption.
        game.Hold("btnMoveLeft", 40);
        game.Frames(60);
        game.Tap("btnPause");
        game.Tap("btnExit");
        game.Tap("btnConfirmLeave");
        // Returning to the menu ends the recording, so the saved path can be read only after this.
        ASSERT_TRUE(game.RunUntilScene(1));
        EXPECT_FALSE(game.recorder.recording());
        EXPECT_EQ(game.recorder.lastError(), "");
        path = game.recorder.lastSaved();
    }
    const std::vector<std::string> kept = LevelRecorder::List((dir / "replays").string());
    // Ten old files and the new one make eleven; the one ending in 00-00 is dropped, which leaves
    // 00-01 at the front of the list, oldest first.
    ASSERT_EQ(kept.size(), static_cast<std::size_t>(LevelRecorder::kKeep));
    EXPECT_EQ(kept.back(), path) << "the newest is the one just played";
    EXPECT_EQ(fs::path(kept.front()).filename().string(), "2000-01-01_00-00-01_level01.cwreplay");
    EXPECT_NE(fs::path(path).filename().string().find("_level03.cwreplay"), std::string::npos) << path;

    const ReplayFile::ReadResult read = ReplayFile::Load(path);
    ASSERT_TRUE(read.file) << read.error;
    EXPECT_EQ(read.file->level, 3);
    // An almost empty recording could still replay to an equal hash and prove little.
    EXPECT_GT(read.file->input.events.size(), 20u);
    LevelRun::Options o;
    // Options holds a plain pointer, so the loaded file has to outlive the run.
    o.replay = &*read.file;
    LevelRun::Outcome replayed;
    {
        LevelRun run(o);
        replayed = run.Play();
    }
    EXPECT_EQ(replayed.error, "");
    EXPECT_EQ(replayed.frames, static_cast<int>(read.file->frames));
    EXPECT_EQ(replayed.stateHash, read.file->stateHash) << std::hex << replayed.stateHash;

    // The presses do drive it: without the second half, another level.
    ReplayFile altered = *read.file;
    // Keeps the first half, rounded down: of 41 events the first 20 stay and 21 go. The frame
    // count and the stored hash are left as they were.
    altered.input.events.erase(
        altered.input.events.begin() + static_cast<long>(altered.input.events.size() / 2),
        altered.input.events.end());
    o.replay = &altered;
    LevelRun cut(o);
    EXPECT_NE(cut.Play().stateHash, read.file->stateHash) << "the recorded presses drive the level";
    fs::remove_all(dir);
}

}  // namespace
