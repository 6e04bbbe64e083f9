#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace eng {

// SDL2_mixer. Clips are handed to the mixer as in-memory WAV files, which it converts to the
// device's format once and keeps with the clip.
class MixerAudioDevice : public AudioDevice {
public:
    // Opens the sound card; when that fails, SDL's dummy driver (which mixes in real time
    // into nowhere). Nothing when neither opens.
    static std::unique_ptr<MixerAudioDevice> Open();
    ~MixerAudioDevice() override;

    const char* name() const override { return name_.c_str(); }
    bool silent() const override { return false; }
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float volume(int channel) const override;
    double Position(int channel) const override;
    void SetPaused(bool paused) override;
    void Prepare(const AudioClip& clip) override;

    int frequency() const { return frequency_; }
    // The loudest output sample (0..1) mixed since the last call; resets it.
    float TakePeak();

protected:
    void Start(const AudioClip& clip, int channel, bool loop, float volume) override;
    void Halt(int channel) override;
    int OldestOneShot() const override;

private:
    MixerAudioDevice() = default;
    bool Init();
    Mix_Chunk* ChunkOf(const AudioClip& clip);
    static void CountBytes(int channel, void* stream, int len, void* self);
    static void MeasurePeak(void* self, std::uint8_t* stream, int len);

    std::string name_;
    int frequency_ = 0;
    int bytesPerFrame_ = 4;
    bool s16_ = false;
    std::array<double, kChannels> lengths_{};  // seconds of the clip on each channel
    std::array<bool, kChannels> loops_{};
    std::array<std::atomic<std::uint64_t>, kChannels> bytesMixed_{};
    std::atomic<int> peak_{0};
};

}  // namespace eng
