/*
 * Runs AudioSource against two devices: the SDL2_mixer one, which mixes in real time and is judged
 * largely by the peaks it mixes, and a silent one whose clock the test sets by hand. Both fixtures
 * install their device in SetUp and put the former one back in TearDown. Sources is made inside
 * the test body, so its scene is gone before the device changes. Clips are declared ahead of
 * Sources because a source is given a pointer to its clip, and locals are destroyed in reverse
 * order.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/TestScene.h"

namespace eng {
namespace {

void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A steady tone, `seconds` long, at a quarter of full scale.
AudioClip Tone(const char* name, float seconds, float hz = 440) {
    std::vector<std::int16_t> s(std::size_t(seconds * 22050));
    // Four of these tones at full volume add up to at most 32000, which still fits a 16-bit
    // sample, so the overlap test does not depend on clipping.
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = std::int16_t(8000 * std::sin(6.2831853 * hz * double(i) / 22050));
    return AudioClip(name, 22050, std::move(s));
}

// One scene with a music source and an effects source, as the sound manager uses them.
struct Sources {
    // The scene must stay the first member: members are initialised in order of declaration, and
    // both references are looked up in it.
    TestScene scene{[](Scene& s) {
        s.CreateObject("Music").AddComponent<AudioSource>();
        s.CreateObject("Sfx").AddComponent<AudioSource>();
    }};
    AudioSource& music = *scene.Get("Music").GetComponent<AudioSource>();
    AudioSource& sfx = *scene.Get("Sfx").GetComponent<AudioSource>();
};

// SDL2_mixer on the dummy driver: it really mixes, in real time, so the tests wait a little.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto d = MixerAudioDevice::Open();
        ASSERT_TRUE(d) << "SDL2_mixer did not open, not even on the dummy driver";
        mixer_ = d.get();
        previous_ = AudioDevice::Install(std::move(d));
    }
    void TearDown() override { AudioDevice::Install(std::move(previous_)); }
    // The loudest sample mixed over the next `ms` (after the buffered audio has drained).
    float PeakOver(int ms) {
        Wait(60);
        // TakePeak resets the peak as it reads it, so this discarded call makes the next one cover
        // just the window that follows.
        mixer_->TakePeak();
        Wait(ms);
        return mixer_->TakePeak();
    }
    MixerAudioDevice* mixer_ = nullptr;
    std::unique_ptr<AudioDevice> previous_;
};

TEST_F(MixerTest, OneShotsOverlapOnSeparateChannels) {
    AudioClip hit = Tone("hit", 1.0f);
    Sources s;
    s.sfx.PlayOneShot(hit);
    float alone = PeakOver(100);
    for (int i = 0; i < 3; ++i) s.sfx.PlayOneShot(hit);
    EXPECT_EQ(s.sfx.playingOneShots(), 4);
    float together = PeakOver(100);
    // Without a floor for the single tone, the ratio below would also pass if the first window
    // were silent.
    EXPECT_GT(alone, 0.1f);
    // Four tones that are not in phase sum louder than one.
    EXPECT_GT(together, alone * 1.3f);
}

TEST_F(MixerTest, BurstBeyondTheChannelsStealsTheOldestOneShotNotTheMusic) {
    AudioClip hit = Tone("hit", 2.0f), song = Tone("song", 2.0f, 220);
    Sources s;
    s.music.SetClip(&song);
    s.music.SetLoop(true);
    s.music.Play();
    // Six more than the channels hold. With 2 s clips none has time to end, so the count below
    // shows the limit at work and not sounds running out.
    for (int i = 0; i < AudioDevice::kOneShotChannels + 6; ++i) s.sfx.PlayOneShot(hit);
    EXPECT_EQ(s.sfx.playingOneShots(), AudioDevice::kOneShotChannels);
    EXPECT_TRUE(s.music.isPlaying());
}

TEST_F(MixerTest, MuteKeepsTheMusicRunningSilently) {
    AudioClip song = Tone("song", 3.0f, 330);
    Sources s;
    s.music.SetClip(&song);
    s.music.SetLoop(true);
    s.music.SetVolume(0.5f);
    s.music.Play();
    EXPECT_GT(PeakOver(100), 0.05f);

    s.music.SetMute(true);
    EXPECT_TRUE(s.music.isPlaying());
    float mutedAt = s.music.time();
    EXPECT_EQ(PeakOver(100), 0.0f);
    EXPECT_TRUE(s.music.isPlaying());
    float stillMuted = s.music.time();
    EXPECT_GT(stillMuted, mutedAt + 0.1f);  // it kept going while silent

    s.music.SetMute(false);
    EXPECT_GT(PeakOver(100), 0.05f);
    EXPECT_GT(s.music.time(), stillMuted);  // resumed in place, not from the start
    EXPECT_FLOAT_EQ(s.music.volume(), 0.5f);
}

TEST_F(MixerTest, VolumeAppliesToWhatIsAlreadyPlaying) {
    AudioClip hit = Tone("hit", 2.0f);
    Sources s;
    s.sfx.SetVolume(0.5f);
    s.sfx.PlayOneShot(hit, 0.5f);
    int ch = -1;
    // One sound is playing, so the scan finds its channel. If none plays, ch stays -1 and the
    // ASSERT stops the test before it is used as a channel number.
    for (int c = 0; c < AudioDevice::kChannels; ++c)
        if (mixer_->IsPlaying(c)) ch = c;
    ASSERT_GE(ch, AudioDevice::kVoiceChannels);
    // Source volume times one-shot scale: 0.5 * 0.5 = 0.25 here, and 1.0 * 0.5 = 0.5 after the
    // next SetVolume. The leeway covers SDL2_mixer's volume steps of 1/128.
    EXPECT_NEAR(mixer_->volume(ch), 0.25f, 0.01f);
    s.sfx.SetVolume(1.0f);
    EXPECT_NEAR(mixer_->volume(ch), 0.5f, 0.01f);
    s.sfx.SetMute(true);
    EXPECT_EQ(mixer_->volume(ch), 0.0f);
    EXPECT_TRUE(mixer_->IsPlaying(ch));
}

TEST_F(MixerTest, StopAndDisableSilenceTheSource) {
    AudioClip song = Tone("song", 2.0f), hit = Tone("hit", 2.0f);
    Sources s;
    s.music.SetClip(&song);
    s.music.Play();
    s.music.PlayOneShot(hit);
    s.music.Stop();
    EXPECT_FALSE(s.music.isPlaying());
    EXPECT_EQ(s.music.playingOneShots(), 0);
    s.music.Play();
    s.scene.Get("Music").SetActive(false);
    EXPECT_FALSE(s.music.isPlaying());
}

TEST_F(MixerTest, EmptyClipsAndNoClipDoNothing) {
    AudioClip silent;
    Sources s;
    s.sfx.PlayOneShot(silent);
    s.music.Play();
    EXPECT_EQ(s.sfx.playingOneShots(), 0);
    EXPECT_FALSE(s.music.isPlaying());
}

TEST(AudioDeviceFallback, FailedDriverFallsBackToDummy) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the text getenv returned; afterwards old serves only to
    // tell whether the variable was set.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto d = MixerAudioDevice::Open();
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(d);
    EXPECT_STREQ(d->name(), "sdl2_mixer/dummy");
}

// The silent device, on a clock the test moves by hand.
class SilentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The device asks this clock for the time, so assigning now_ moves playback on with no
        // waiting.
        auto d = std::make_unique<NullAudioDevice>([this] { return now_; });
        device_ = d.get();
        previous_ = AudioDevice::Install(std::move(d));
    }
    void TearDown() override { AudioDevice::Install(std::move(previous_)); }
    double now_ = 0;
    NullAudioDevice* device_ = nullptr;
    std::unique_ptr<AudioDevice> previous_;
};

// The hits start at 0 and 0.25 and last 0.5 s, so they end at 0.5 and 0.75: one is left at 0.6 and
// none at 2.5. The 2 s song is then 0.5 s into its second pass, muted or not.
TEST_F(SilentTest, TracksPlayingOneShotsLoopsAndMute) {
    AudioClip hit = Tone("hit", 0.5f), song = Tone("song", 2.0f);
    Sources s;
    s.music.SetClip(&song);
    s.music.SetLoop(true);
    s.music.Play();
    s.sfx.PlayOneShot(hit);
    now_ = 0.25;
    s.sfx.PlayOneShot(hit);
    EXPECT_EQ(s.sfx.playingOneShots(), 2);
    now_ = 0.6;  // the first has ended
    EXPECT_EQ(s.sfx.playingOneShots(), 1);
    s.music.SetMute(true);
    now_ = 2.5;  // past the end of the song: it loops
    EXPECT_EQ(s.sfx.playingOneShots(), 0);
    EXPECT_TRUE(s.music.isPlaying());
    EXPECT_NEAR(s.music.time(), 0.5f, 1e-4f);
    s.music.SetMute(false);
    EXPECT_TRUE(s.music.isPlaying());
    EXPECT_NEAR(s.music.time(), 0.5f, 1e-4f);
}

TEST_F(SilentTest, PauseFreezesPositions) {
    AudioClip song = Tone("song", 2.0f);
    Sources s;
    s.music.SetClip(&song);
    s.music.Play();
    now_ = 0.5;
    device_->SetPaused(true);
    // The time from 0.5 to 5.0 is not counted, so the position ends at 0.5 + (5.25 - 5.0) = 0.75.
    // The 2 s song does not loop, so without the freeze it would be over by now.
    now_ = 5.0;
    EXPECT_TRUE(s.music.isPlaying());
    EXPECT_NEAR(s.music.time(), 0.5f, 1e-4f);
    device_->SetPaused(false);
    now_ = 5.25;
    EXPECT_NEAR(s.music.time(), 0.75f, 1e-4f);
}

}  // namespace
}  // namespace eng
