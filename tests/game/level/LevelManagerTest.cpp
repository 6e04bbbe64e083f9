#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/time/Time.h"
#include "game/knight/KnightController.h"
#include "game/level/CastleController.h"
#include "game/level/LevelManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/LevelLinks.h"
#include "game/services/SoundManager.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace {

using eng::GameObject;
using eng::Scene;
using eng::TestScene;

// Frames from the first frame (where Start runs) until a call scheduled there for `s`
// seconds is still pending, and the frame on which it has run.
constexpr int FramesBefore(float s) { return static_cast<int>(s * 60); }

// Counts how often its object is shown.
class ShowCounter : public eng::Component {
public:
    int shown = 0;
    void OnEnable() override { ++shown; }
};

// Each test gets its own save directory, a silent audio device and a save counter.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        SaveLoadSystem::SetDataDirectory(dir_.path());
        profile_test::CountSaves(&saves_);
        previousDevice_ =
            eng::AudioDevice::Install(std::make_unique<eng::NullAudioDevice>([] { return 0.0; }));
    }
    void TearDown() override {
        eng::AudioDevice::Install(std::move(previousDevice_));
        SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
    }

    profile_test::TempDir dir_{"cw-level"};
    int saves_ = 0;
    std::unique_ptr<eng::AudioDevice> previousDevice_;
};

// A battle scene: table, profile, level state, knight, castle, sound, start and lose panels.
// The knight stays asleep (hidden, never started): only his hurt switch matters here.
struct Battle {
    explicit Battle(int buildIndex = 6)
        : scene(
              [this](Scene& s) {
                  s.CreateObject("Constants").AddComponent<Constants>();
                  s.CreateObject("Profile").AddComponent<KnightInfosController>();
                  GameObject& start = s.CreateObject("StartPanel");
                  GameObject& lose = s.CreateObject("LosePanel");
                  loseShown = &lose.AddComponent<ShowCounter>();
                  lose.SetActive(false);
                  GameObject& k = s.CreateObject("Knight");
                  k.SetActive(false);
                  knight = &k.AddComponent<KnightController>();
                  KnightController::Instance = knight;
                  castle = &s.CreateObject("Castle").AddComponent<CastleController>();

                  lm = &s.CreateObject("LevelManager").AddComponent<LevelManager>();
                  LevelLinks::Link(*lm);
                  lm->startBackground = &start;
                  lm->imgLose = &lose;

                  GameObject& sound = s.CreateObject("Sound");
                  sm = &sound.AddComponent<SoundManager>();
                  LevelLinks::Link(*sm);
                  sm->musicSource = &s.CreateObject("Music", &sound).AddComponent<eng::AudioSource>();
                  sm->sfxSource = &s.CreateObject("Sfx", &sound).AddComponent<eng::AudioSource>();
                  sm->levelSound = &music;
                  sm->defeatSound = &defeat;
              },
              1, buildIndex) {}

    eng::AudioClip music{"levelSound", 22050, std::vector<std::int16_t>(22050 * 30, 100)};
    eng::AudioClip defeat{"defeatSound", 22050, std::vector<std::int16_t>(22050 * 2, 100)};
    LevelManager* lm = nullptr;
    SoundManager* sm = nullptr;
    KnightController* knight = nullptr;
    CastleController* castle = nullptr;
    ShowCounter* loseShown = nullptr;
    TestScene scene;
};

// Reads `level` from its own Start, which runs before the level manager's.
class LevelReader : public eng::Component {
public:
    int seen = -100;
    void Start() override { seen = LevelManager::Instance ? LevelManager::Instance->level : -200; }
};

TEST_F(LevelManagerTest, LevelComesFromTheBuildIndexUnlessTheSceneSetsIt) {
    struct Case {
        int buildIndex;
        int sceneLevel;  // kLevelFromScene: left to the build index
        int expected;
    } const cases[] = {
        {1, LevelManager::kLevelFromScene, 0},  // the kingdom
        {2, LevelManager::kLevelFromScene, 1},  // map level 1
        {13, LevelManager::kLevelFromScene, 12},
        {76, LevelManager::kLevelFromScene, 75},  // the last map level
        {0, LevelManager::kLevelFromScene, 0},    // a scene that is no battle
        {9, 0, 0},                                // the scene says kingdom
        {1, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("build index " + std::to_string(c.buildIndex));
        LevelReader* reader = nullptr;
        TestScene t(
            [&](Scene& s) {
                reader = &s.CreateObject("Reader").AddComponent<LevelReader>();
                s.CreateObject("LevelManager").AddComponent<LevelManager>().level = c.sceneLevel;
            },
            1, c.buildIndex);
        ASSERT_EQ(LevelManager::Instance, &t.Get<LevelManager>());
        t.Frame();
        EXPECT_EQ(t.Get<LevelManager>().level, c.expected);
        // Known before any Start, including those of components made earlier.
        EXPECT_EQ(reader->seen, c.expected);
    }
    EXPECT_EQ(LevelManager::Instance, nullptr);
}

TEST_F(LevelManagerTest, DifficultyIsTheScenesAndSurvivesTheStart) {
    TestScene t(
        [](Scene& s) { s.CreateObject("LevelManager").AddComponent<LevelManager>().levelDifficulty = 1.75f; },
        1, 20);
    t.Frame();
    EXPECT_FLOAT_EQ(LevelManager::Instance->levelDifficulty, 1.75f);

    TestScene plain([](Scene& s) { s.CreateObject("LevelManager").AddComponent<LevelManager>(); }, 1, 20);
    plain.Frame();
    EXPECT_FLOAT_EQ(LevelManager::Instance->levelDifficulty, 1.0f);
}

TEST_F(LevelManagerTest, FlagsAreClearedBeforeTheFirstFrame) {
    TestScene t([](Scene& s) {
        LevelManager& lm = s.CreateObject("LevelManager").AddComponent<LevelManager>();
        // Whatever a scene or a stale report left behind.
        lm.SetIsWon();
        lm.SetCastleDead();
        lm.SetKnightDead();
        lm.SetIsUsedRevive();
    });
    t.Frame();
    LevelManager& lm = t.Get<LevelManager>();
    EXPECT_FALSE(lm.GetIsWon());
    EXPECT_FALSE(lm.GetCastleDead());
    EXPECT_FALSE(lm.GetKnightDead());
    EXPECT_FALSE(lm.GetIsUsedRevive());

    // The reports each set their own flag and nothing else.
    lm.SetIsWon();
    EXPECT_TRUE(lm.GetIsWon());
    EXPECT_FALSE(lm.GetCastleDead() || lm.GetKnightDead() || lm.GetIsUsedRevive());
    lm.SetIsUsedRevive();
    EXPECT_TRUE(lm.GetIsUsedRevive());
    EXPECT_FALSE(lm.GetCastleDead() || lm.GetKnightDead());
}

TEST_F(LevelManagerTest, StartPanelGoesAfterThreeSecondsOfGameTime) {
    Battle b;
    GameObject& panel = b.scene.Get("StartPanel");
    b.scene.RunFrames(FramesBefore(3.0f));
    EXPECT_TRUE(panel.activeSelf());
    b.scene.Frame();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(LevelManagerTest, PauseHoldsTheStartPanel) {
    Battle b;
    GameObject& panel = b.scene.Get("StartPanel");
    b.scene.RunFrames(FramesBefore(1.0f));
    eng::Time::SetTimeScale(0);
    b.scene.RunSeconds(10);
    EXPECT_TRUE(panel.activeSelf());
    eng::Time::SetTimeScale(1);
    b.scene.RunFrames(FramesBefore(2.0f));
    EXPECT_TRUE(panel.activeSelf());
    b.scene.Frame();
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(LevelManagerTest, NoStartPanelMeansTheStepDoesNothing) {
    eng::LogCapture log;
    TestScene t([](Scene& s) { s.CreateObject("LevelManager").AddComponent<LevelManager>(); }, 1, 3);
    t.RunSeconds(4);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(LevelManagerTest, CastleFallMakesTheKnightUnhurtableAndLosesOnce) {
    Battle b;
    b.scene.RunSeconds(1);
    KnightInfosController::Instance->AddCoins(40);
    ASSERT_TRUE(b.knight->canBeHurted);

    b.castle->takeDamage(b.castle->GetStartHealth());
    EXPECT_TRUE(b.lm->GetCastleDead());
    EXPECT_FALSE(b.lm->GetKnightDead());
    EXPECT_FALSE(b.knight->canBeHurted);
    EXPECT_EQ(profile_test::Flushed(saves_), 1);
    // The coins earned in the level are in the file at once.
    auto saved = SaveLoadSystem::LoadGame();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->totalCoins, KnightInfosController::Instance->totalCoins);

    b.scene.RunFrames(FramesBefore(3.0f) - 1);
    EXPECT_EQ(b.loseShown->shown, 0);
    b.scene.RunFrames(2);
    EXPECT_EQ(b.loseShown->shown, 1);
    EXPECT_TRUE(b.sm->musicSource->mute());
    EXPECT_TRUE(b.sm->musicSource->isPlaying());
    EXPECT_EQ(b.sm->sfxSource->playingOneShots(), 1);  // the defeat sound

    // Hits on the fallen castle change nothing and report nothing more.
    b.castle->takeDamage(50);
    b.scene.RunSeconds(10);
    EXPECT_EQ(b.loseShown->shown, 1);
    EXPECT_EQ(profile_test::Flushed(saves_), 1);
}

TEST_F(LevelManagerTest, KnightDeathProtectsTheCastleForGood) {
    Battle b;
    b.scene.RunSeconds(1);
    const float health = b.castle->GetHealth();
    // What the knight reports when he dies.
    b.knight->isDead = true;
    b.lm->SetKnightDead();
    b.lm->SetLose();
    EXPECT_TRUE(b.lm->GetKnightDead());
    EXPECT_FALSE(b.lm->GetCastleDead());
    EXPECT_TRUE(b.knight->canBeHurted);  // only a castle fall touches the knight
    EXPECT_EQ(profile_test::Flushed(saves_), 1);

    // Long after any timed shield would have dropped, the castle still takes nothing.
    b.scene.RunSeconds(30);
    b.castle->takeDamage(health * 10);
    EXPECT_FLOAT_EQ(b.castle->GetHealth(), health);
    EXPECT_FALSE(b.lm->GetCastleDead());
    EXPECT_EQ(b.loseShown->shown, 1);
    EXPECT_EQ(profile_test::Flushed(saves_), 1);
}

TEST_F(LevelManagerTest, PauseHoldsTheLosePanel) {
    Battle b;
    b.scene.Frame();
    b.castle->takeDamage(b.castle->GetStartHealth());
    eng::Time::SetTimeScale(0);
    b.scene.RunSeconds(10);
    EXPECT_EQ(b.loseShown->shown, 0);
    eng::Time::SetTimeScale(1);
    b.scene.RunSeconds(3.1f);
    EXPECT_EQ(b.loseShown->shown, 1);
}

TEST_F(LevelManagerTest, DefeatWithoutProfileSoundOrPanelsStillSchedulesQuietly) {
    eng::LogCapture log;
    TestScene t([](Scene& s) { s.CreateObject("LevelManager").AddComponent<LevelManager>(); }, 1, 4);
    t.Frame();
    LevelManager& lm = t.Get<LevelManager>();
    lm.SetCastleDead();
    lm.SetLose();
    t.RunSeconds(4);
    EXPECT_TRUE(lm.GetCastleDead());
    EXPECT_EQ(profile_test::Flushed(saves_), 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

}  // namespace
