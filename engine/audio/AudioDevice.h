#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace eng {

// The mixer the audio sources play through. Channels 0..kVoiceChannels-1 are voices that a
// source reserves for its own clip (music, a looping sound); the rest serve one-shots, which
// take a free channel, or the oldest one-shot's when all are busy, so a burst of hits always
// sounds. Everything here is called on the main thread.
//
// The process has one current device: SDL2_mixer on the real sound card, else SDL's dummy
// driver, else a silent device that still keeps track of what is playing and for how long.
class AudioDevice {
public:
    static constexpr int kVoiceChannels = 8;
    static constexpr int kOneShotChannels = 24;
    static constexpr int kChannels = kVoiceChannels + kOneShotChannels;

    AudioDevice();
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // The current device, opened with OpenDefault() on first use.
    static AudioDevice& Current();
    // The current device if one is open (nothing is opened just to ask).
    static AudioDevice* CurrentIfOpen();
    // Makes `device` current and returns the previous one (tests install their own).
    static std::unique_ptr<AudioDevice> Install(std::unique_ptr<AudioDevice> device);
    // SDL2_mixer, falling back to the dummy driver, then to silence. Never fails.
    static std::unique_ptr<AudioDevice> OpenDefault();
    // Closes the current device (at exit).
    static void Shutdown();

    // "sdl2_mixer/pulseaudio", "sdl2_mixer/dummy", "silent".
    virtual const char* name() const = 0;
    // True when nothing reaches a speaker or a driver (the silent fallback).
    virtual bool silent() const = 0;

    // A voice channel for one source, or -1 when all are taken.
    int AcquireVoice();
    void ReleaseVoice(int channel);

    // Starts `clip` on `channel`, or on a one-shot channel when `channel` is -1. `volume` is
    // 0..1; `owner` and `scale` let SetOwnerVolume adjust it later (volume = owner's × scale).
    // Returns the channel used, or -1 for an empty clip.
    int Play(const AudioClip& clip, int channel, bool loop, float volume, const void* owner,
             float scale = 1.0f);
    void Stop(int channel);
    // Applies `volume` × each channel's scale to everything `owner` is still playing.
    void SetOwnerVolume(const void* owner, float volume);
    // Stops everything `owner` started (its voice included).
    void StopOwner(const void* owner);
    // Channels `owner` is playing right now.
    int PlayingCount(const void* owner) const;

    virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual float volume(int channel) const = 0;
    // Seconds into the clip playing on `channel` (wrapped for loops); 0 when idle. The mixer
    // tracks it on voice channels only.
    virtual double Position(int channel) const = 0;
    // Hands `clip` to the backend now rather than at its first play (start-up, not mid-frame).
    virtual void Prepare(const AudioClip& clip) { (void)clip; }
    // Pauses or resumes every channel (the window lost focus).
    virtual void SetPaused(bool paused) = 0;
    int playingCount() const;
    // Unique per device ever made, so a source can tell its channels belong to this one.
    std::uint64_t serial() const { return serial_; }

protected:
    // The backend's part of Play: `channel` is already chosen and stopped.
    virtual void Start(const AudioClip& clip, int channel, bool loop, float volume) = 0;
    virtual void Halt(int channel) = 0;
    // The one-shot channel that has been playing longest.
    virtual int OldestOneShot() const = 0;

private:
    int FreeOneShot() const;

    struct Slot {
        const void* owner = nullptr;
        float scale = 1.0f;
    };
    std::array<Slot, kChannels> slots_{};
    std::array<bool, kVoiceChannels> voiceTaken_{};
    std::uint64_t serial_;
};

}  // namespace eng
