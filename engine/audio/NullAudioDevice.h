#pragma once
#include <array>
#include <chrono>
#include <functional>

#include "engine/audio/AudioDevice.h"

namespace eng {

// A device that makes no sound but keeps the state a real one would: what plays on which
// channel, at what volume, and for how long (clips end when their length has passed).
class NullAudioDevice : public AudioDevice {
public:
    using Clock = std::function<double()>;  // seconds
    // `clock` defaults to the steady clock; tests pass their own.
    explicit NullAudioDevice(Clock clock = {});

    const char* name() const override { return "silent"; }
    bool silent() const override { return true; }
    bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    float volume(int channel) const override;
    double Position(int channel) const override;
    void SetPaused(bool paused) override;

protected:
    void Start(const AudioClip& clip, int channel, bool loop, float volume) override;
    void Halt(int channel) override;
    int OldestOneShot() const override;

private:
    double Now() const;
    double Elapsed(int channel) const;

    struct Channel {
        double length = 0;  // 0 = idle
        bool loop = false;
        float volume = 0;
        double started = 0;
        double pausedAt = -1;
    };
    Clock clock_;
    std::array<Channel, kChannels> channels_{};
    bool paused_ = false;
};

}  // namespace eng
