/*
 * Checks how the sound manager picks music, plays effects and keeps its volumes in step with the
 * sliders, the audio sources and the saved profile. The fixture installs a silent audio device
 * whose clock is now_, so sounds progress when a test moves that number, not when frames run.
 * Build wires a small scene around the fixture's own clips; a test that wants given volumes calls
 * SaveVolumes before it, because the profile is read as the scene starts. Effects are driven
 * through the kEffects table, whose row i matches effects_[i].
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Slider.h"
#include "game/level/LevelManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/LevelLinks.h"
#include "game/services/SoundManager.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace {

using eng::AudioClip;
using eng::GameObject;
using eng::Scene;
using eng::TestScene;

// A clip `seconds` long; lengths tell the clips apart on the silent device.
std::unique_ptr<AudioClip> Clip(const char* name, double seconds) {
    // At 1000 samples a second, 0.3 seconds gives 300 samples. They all hold one value, since the
    // tests look at a clip's name and length, not at its sound.
    return std::make_unique<AudioClip>(name, 1000,
                                       std::vector<std::int16_t>(std::size_t(seconds * 1000), 500));
}

using ClipField = const AudioClip* SoundManager::*;

// Pointers to members let a test call the play method, and set or read the matching clip field, on
// whichever manager the current scene holds.
struct Effect {
    const char* name;
    void (SoundManager::*play)();
    ClipField clip;
};

// Row order fixes the test clip lengths: the first row gets 0.1 s, the third 0.3 s and the
// sixteenth 1.6 s. Neighbours must stay clearly apart in length, or the effect test could not tell
// a wrong clip from the right one.
const Effect kEffects[] = {
    {"winSound", &SoundManager::PlayWinSound, &SoundManager::winSound},
    {"defeatSound", &SoundManager::PlayDefeatSound, &SoundManager::defeatSound},
    {"coinSound", &SoundManager::PlayCoinSound, &SoundManager::coinSound},
    {"castleHitSound", &SoundManager::PlayCastleHitSound, &SoundManager::castleHitSound},
    {"enemyHitSound", &SoundManager::PlayEnemyHitSound, &SoundManager::enemyHitSound},
    {"knightHitSound", &SoundManager::PlayKnightHitSound, &SoundManager::knightHitSound},
    {"boostSound", &SoundManager::PlayBoostSound, &SoundManager::boostSound},
    {"jump1Sound", &SoundManager::PlayJump1Sound, &SoundManager::jump1Sound},
    {"jump2Sound", &SoundManager::PlayJump2Sound, &SoundManager::jump2Sound},
    {"burnSound", &SoundManager::PlayBurnSound, &SoundManager::burnSound},
    {"knightDeadSound", &SoundManager::PlayKnightDeadSound, &SoundManager::knightDeadSound},
    {"pigScreamSound", &SoundManager::PlayPigScreamSound, &SoundManager::pigScreamSound},
    {"barrelBreakSound", &SoundManager::PlayBarrelBreakSound, &SoundManager::barrelBreakSound},
    {"explosionSound", &SoundManager::PlayExplosionSound, &SoundManager::explosionSound},
    {"castleWarningSound", &SoundManager::PlayCastleWarningSound, &SoundManager::castleWarningSound},
    {"levelUpSound", &SoundManager::PlayLevelUpSound, &SoundManager::levelUpSound},
};

// Every test: its own save directory and a silent device on a clock the test moves.
class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.path().empty());
        SaveLoadSystem::SetDataDirectory(dir_.path());
        auto device = std::make_unique<eng::NullAudioDevice>([this] { return now_; });
        // Ownership passes to the installed device slot on the next line, so a plain pointer is
        // kept for looking at the channels. It holds until TearDown puts the previous device back.
        device_ = device.get();
        previous_ = eng::AudioDevice::Install(std::move(device));
        forest_ = Clip("forestSound", 60);
        level_ = Clip("levelSound", 90);
        for (std::size_t i = 0; i < std::size(kEffects); ++i)
            effects_.push_back(Clip(kEffects[i].name, 0.1 * double(i + 1)));
    }
    void TearDown() override {
        // The scene goes while the device its sources played on is still installed. The next line
        // replaces that device, after which device_ must not be used.
        scene_.reset();
        eng::AudioDevice::Install(std::move(previous_));
    }

    // A playable scene at `buildIndex` with the profile, a level manager and a fully wired
    // sound manager; `level` overrides the build index when set.
    void Build(int buildIndex, int level = LevelManager::kLevelFromScene) {
        scene_.reset();  // one test scene at a time: each resets the scene manager
        scene_ = std::make_unique<TestScene>(
            [this, level](Scene& s) {
                // Made before the profile: its start-up still comes first, by execution order.
                GameObject& root = s.CreateObject("Sound");
                // The scene owns the manager, so another Build leaves any earlier copy of this
                // pointer dead.
                sm_ = &root.AddComponent<SoundManager>();
                LevelLinks::Link(*sm_);
                s.CreateObject("Constants").AddComponent<Constants>();
                s.CreateObject("Profile").AddComponent<KnightInfosController>();
                s.CreateObject("LevelManager").AddComponent<LevelManager>().level = level;
                sm_->sliderSFX = &s.CreateObject("SliderSFX").AddComponent<eng::Slider>();
                sm_->sliderMusic = &s.CreateObject("SliderMusic").AddComponent<eng::Slider>();
                sm_->musicSource = &s.CreateObject("Music", &root).AddComponent<eng::AudioSource>();
                sm_->sfxSource = &s.CreateObject("Sfx", &root).AddComponent<eng::AudioSource>();
                sm_->musicSource->SetLoop(true);
                // The manager gets bare pointers; the fixture keeps the clips alive for as long as
                // the scene may play them.
                sm_->forestSound = forest_.get();
                sm_->levelSound = level_.get();
                for (std::size_t i = 0; i < std::size(kEffects); ++i)
                    sm_->*kEffects[i].clip = effects_[i].get();
            },
            1, buildIndex);
        // One frame lets the components start up, so the volumes are loaded and the music is
        // chosen before a test looks.
        scene_->Frame();
    }

    // Everything but the two volumes keeps its default. A failed save ends this helper only, and
    // the calling test runs on with the failure recorded.
    void SaveVolumes(float sfx, float music) {
        Constants table;
        // This table belongs to no scene, so nothing else would call Awake before the defaults are
        // asked for.
        table.Awake();
        GameInfos g = table.GetDefaultGameInfos();
        g.sfxVolume = sfx;
        g.musicVolume = music;
        ASSERT_TRUE(SaveLoadSystem::SaveGame(g));
    }

    // Volumes of the one-shots sounding now.
    std::vector<float> OneShotVolumes() const {
        std::vector<float> v;
        // The scan starts at kVoiceChannels, so the running music, which plays below it, does not
        // appear among the results.
        for (int c = eng::AudioDevice::kVoiceChannels; c < eng::AudioDevice::kChannels; ++c)
            if (device_->IsPlaying(c)) v.push_back(device_->volume(c));
        return v;
    }

    profile_test::TempDir dir_{"cw-sound"};
    double now_ = 0;
    eng::NullAudioDevice* device_ = nullptr;
    std::unique_ptr<eng::AudioDevice> previous_;
    // Declared before scene_, so the clips are destroyed after it.
    std::unique_ptr<AudioClip> forest_, level_;
    std::vector<std::unique_ptr<AudioClip>> effects_;
    std::unique_ptr<TestScene> scene_;
    SoundManager* sm_ = nullptr;
};

// The fresh directory holds no save, so the slider, the manager's getter and the source must all
// agree on the starting value.
TEST_F(SoundManagerTest, NewProfileStartsBothVolumesAtHalf) {
    Build(1);
    EXPECT_EQ(SoundManager::Instance, sm_);
    EXPECT_FLOAT_EQ(sm_->sliderSFX->value(), 0.5f);
    EXPECT_FLOAT_EQ(sm_->sliderMusic->value(), 0.5f);
    EXPECT_FLOAT_EQ(sm_->GetSfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sm_->GetMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sm_->sfxSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(sm_->musicSource->volume(), 0.5f);
}

TEST_F(SoundManagerTest, SavedVolumesReachSlidersAndSources) {
    // Two different values, neither of them the default 0.5, so swapped or unread volumes would
    // show.
    SaveVolumes(0.2f, 0.9f);
    Build(5);
    EXPECT_FLOAT_EQ(sm_->sliderSFX->value(), 0.2f);
    EXPECT_FLOAT_EQ(sm_->sliderMusic->value(), 0.9f);
    EXPECT_FLOAT_EQ(sm_->sfxSource->volume(), 0.2f);
    EXPECT_FLOAT_EQ(sm_->musicSource->volume(), 0.9f);
    // Showing the values on the sliders leaves the profile as it was.
    EXPECT_FLOAT_EQ(KnightInfosController::Instance->sfxVolume, 0.2f);
    EXPECT_FLOAT_EQ(KnightInfosController::Instance->musicVolume, 0.9f);
}

TEST_F(SoundManagerTest, KingdomPlaysTheForestMusicAndLevelsTheirOwn) {
    // In the last two rows the level and the build index disagree: index 8 with level 0 gives the
    // forest and index 1 with level 3 gives level music, so the level manager's level decides, not
    // the index.
    struct Case {
        int buildIndex;
        int level;
        const char* clip;
    } const cases[] = {
        {1, LevelManager::kLevelFromScene, "forestSound"},
        {2, LevelManager::kLevelFromScene, "levelSound"},
        {76, LevelManager::kLevelFromScene, "levelSound"},
        {8, 0, "forestSound"},
        {1, 3, "levelSound"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("build index " + std::to_string(c.buildIndex) + ", level " + std::to_string(c.level));
        Build(c.buildIndex, c.level);
        // Fatal, because the next check reads the clip's name through this pointer.
        ASSERT_NE(sm_->musicSource->clip(), nullptr);
        EXPECT_EQ(sm_->musicSource->clip()->name(), c.clip);
        EXPECT_TRUE(sm_->musicSource->isPlaying());
        EXPECT_EQ(sm_->sfxSource->playingOneShots(), 0);
    }
}

TEST_F(SoundManagerTest, EachEffectPlaysItsOwnClipOnceOnTheEffectsSource) {
    // With 0.3 for effects and 0.8 for music, the volume of a one-shot also shows which setting it
    // followed.
    SaveVolumes(0.3f, 0.8f);
    Build(4);
    for (std::size_t i = 0; i < std::size(kEffects); ++i) {
        SCOPED_TRACE(kEffects[i].name);
        // Worked through for the third row, coinSound at 0.3 s: it starts at 0.32, still sounds at
        // 0.61 and is over at 0.63. The second row's clip would have ended at 0.52 and the
        // fourth's at 0.72. Stepping past the end also empties the source, so the next row counts
        // from zero.
        const double length = effects_[i]->length();
        const double start = now_;
        // Through std::invoke: GCC 12 under -fsanitize=vptr miscompiles (member->*pmf)() here.
        std::invoke(kEffects[i].play, sm_);
        EXPECT_EQ(sm_->sfxSource->playingOneShots(), 1);
        EXPECT_EQ(sm_->musicSource->playingOneShots(), 0);
        EXPECT_EQ(OneShotVolumes(), std::vector<float>{0.3f});
        // Its own clip: it ends exactly when that clip would.
        now_ = start + length - 0.01;
        EXPECT_EQ(sm_->sfxSource->playingOneShots(), 1);
        now_ = start + length + 0.01;
        EXPECT_EQ(sm_->sfxSource->playingOneShots(), 0);
    }
    EXPECT_TRUE(sm_->musicSource->isPlaying());
}

TEST_F(SoundManagerTest, HitsInOneFrameAllSound) {
    Build(3);
    // The clock stands still here, so all four overlap. Three of them are the same clip, which
    // must add a sound each time and not restart the one already playing.
    sm_->PlayEnemyHitSound();
    sm_->PlayEnemyHitSound();
    sm_->PlayCastleHitSound();
    sm_->PlayEnemyHitSound();
    EXPECT_EQ(sm_->sfxSource->playingOneShots(), 4);
    EXPECT_TRUE(sm_->musicSource->isPlaying());
    EXPECT_FALSE(sm_->musicSource->mute());
}

TEST_F(SoundManagerTest, MutedMusicKeepsRunningAndUnmutesWhereItGotTo) {
    Build(3);
    now_ = 10;
    sm_->MuteMusicSource();
    EXPECT_TRUE(sm_->musicSource->mute());
    EXPECT_TRUE(sm_->musicSource->isPlaying());
    EXPECT_FLOAT_EQ(sm_->musicSource->volume(), 0.5f);  // the volume is kept for later
    // Effects still sound over muted music (the lose panel's defeat sound).
    sm_->PlayDefeatSound();
    EXPECT_EQ(sm_->sfxSource->playingOneShots(), 1);

    now_ = 25;
    sm_->UnMuteMusicSource();
    EXPECT_FALSE(sm_->musicSource->mute());
    EXPECT_TRUE(sm_->musicSource->isPlaying());
    // The music began at 0 and was muted from 10 to 25. Pausing would have left it at 10 and
    // restarting at 0; the 90 s clip has not looped yet, so its position equals the clock.
    EXPECT_NEAR(sm_->musicSource->time(), 25.0f, 1e-3f);
}

TEST_F(SoundManagerTest, SlidersChangeVolumesAndProfileButSaveNothing) {
    // Each row names one slider and everything that must follow it, so both volumes go through the
    // same steps.
    struct Case {
        const char* what;
        eng::Slider* SoundManager::*slider;
        eng::AudioSource* SoundManager::*source;
        float KnightInfosController::*profile;
        float (SoundManager::*current)() const;
        float GameInfos::*saved;
    } const cases[] = {
        {"music", &SoundManager::sliderMusic, &SoundManager::musicSource, &KnightInfosController::musicVolume,
         &SoundManager::GetMusicVolume, &GameInfos::musicVolume},
        {"effects", &SoundManager::sliderSFX, &SoundManager::sfxSource, &KnightInfosController::sfxVolume,
         &SoundManager::GetSfxVolume, &GameInfos::sfxVolume},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first row ends by saving 0.75. Left in place, that file would be loaded by the
        // second row's profile and would fail its check that no save exists.
        std::filesystem::remove(SaveLoadSystem::GetSavePath());
        Build(1);
        (sm_->*c.slider)->SetValue(0);
        // At once, without waiting for a frame.
        EXPECT_FLOAT_EQ((sm_->*c.source)->volume(), 0);
        EXPECT_FLOAT_EQ(std::invoke(c.current, sm_), 0);
        EXPECT_FLOAT_EQ(KnightInfosController::Instance->*c.profile, 0);
        (sm_->*c.slider)->SetValue(0.75f);
        EXPECT_FLOAT_EQ((sm_->*c.source)->volume(), 0.75f);
        EXPECT_FLOAT_EQ(KnightInfosController::Instance->*c.profile, 0.75f);
        EXPECT_TRUE(sm_->musicSource->isPlaying());
        // A second of frames gives a save made later than the slider's change time to turn up.
        scene_->RunSeconds(1);
        EXPECT_FALSE(SaveLoadSystem::SaveFileExists());

        // The profile's next save carries it.
        KnightInfosController::Instance->SaveGame();
        auto saved = SaveLoadSystem::LoadGame();
        // Fatal, since the next line reads through the result.
        ASSERT_TRUE(saved);
        EXPECT_FLOAT_EQ((*saved).*c.saved, 0.75f);
    }
}

TEST_F(SoundManagerTest, MusicAtZeroKeepsEffectsAndTheOtherVolume) {
    Build(2);
    sm_->sliderMusic->SetValue(0);
    EXPECT_FLOAT_EQ(sm_->sfxSource->volume(), 0.5f);
    EXPECT_FLOAT_EQ(KnightInfosController::Instance->sfxVolume, 0.5f);
    sm_->PlayCoinSound();
    // The sound is still there at half volume, so the silenced music slider did not reach the
    // one-shots.
    EXPECT_EQ(OneShotVolumes(), std::vector<float>{0.5f});
}

TEST_F(SoundManagerTest, BareManagerSkipsWhatTheSceneLeftOut) {
    // Captured before the scene is built, so messages from start-up count as well.
    eng::LogCapture log;
    // No profile, sliders, sources or clips exist here, so each call below has to cope with null
    // links.
    TestScene t([](Scene& s) { s.CreateObject("Sound").AddComponent<SoundManager>(); });
    t.Frame();
    SoundManager& sm = t.Get<SoundManager>();
    EXPECT_FLOAT_EQ(sm.GetSfxVolume(), 0.5f);
    EXPECT_FLOAT_EQ(sm.GetMusicVolume(), 0.5f);
    for (const Effect& e : kEffects) (sm.*e.play)();
    sm.MuteMusicSource();
    sm.UnMuteMusicSource();
    // A slider outside any scene. The music volume drops from 0.5 to 0 afterwards, so the handler
    // takes its value from the slider passed in, not from the unset sliderMusic.
    eng::Slider loose;
    sm.OnSliderMusicChange(loose);
    sm.OnSliderSFXChange(loose);
    EXPECT_FLOAT_EQ(sm.GetMusicVolume(), 0);
    // The message after the check is evaluated only on failure, when there is at least one line,
    // so front() is never called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

TEST_F(SoundManagerTest, TheGamesSoundBankHasEveryClip) {
    Build(1);
    // Started after Build, so it holds only what taking the clips and the checks below log.
    eng::LogCapture log;
    sm_->TakeClipsFrom(eng::SoundBank::Shared());
    const ClipField music[] = {&SoundManager::forestSound, &SoundManager::levelSound};
    std::vector<std::pair<std::string, ClipField>> all = {{"forestSound", music[0]},
                                                          {"levelSound", music[1]}};
    // Together with the two music clips this makes eighteen fields to check.
    for (const Effect& e : kEffects) all.emplace_back(e.name, e.clip);
    for (const auto& [name, field] : all) {
        SCOPED_TRACE(name);
        const AudioClip* clip = sm_->*field;
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), name);
        EXPECT_FALSE(clip->empty());
    }
    // Position 0 means the line begins with "audio:"; such lines are tolerated and any other fails
    // the test.
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("audio:"), 0u) << line;
}

}  // namespace
