/*
 * Keeps the process's current device in one lazily filled slot and does the channel bookkeeping
 * that backends share. Play picks a channel, halts it, records owner and scale, then hands over to
 * the backend's Start; the owner calls later find channels by that record. Reserving a voice is
 * separate from playing on it: Play does not consult the reservations.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>

#include "engine/audio/MixerAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
std::unique_ptr<AudioDevice>& CurrentSlot() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

AudioDevice::AudioDevice() {
    static std::uint64_t next = 0;
    serial_ = ++next;
}

AudioDevice* AudioDevice::CurrentIfOpen() { return CurrentSlot().get(); }

AudioDevice& AudioDevice::Current() {
    auto& d = CurrentSlot();
    if (!d) d = OpenDefault();
    return *d;
}

std::unique_ptr<AudioDevice> AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    // After the swap the parameter holds the previous device, null if none was open, and the
    // caller takes ownership of it.
    std::swap(CurrentSlot(), device);
    return device;
}

std::unique_ptr<AudioDevice> AudioDevice::OpenDefault() {
    if (auto mixer = MixerAudioDevice::Open()) return mixer;
    Log::Warning("audio: no sound device; running silent");
    return std::make_unique<NullAudioDevice>();
}

// Leaves the slot empty, so a later Current() opens a new device.
void AudioDevice::Shutdown() { CurrentSlot().reset(); }

int AudioDevice::AcquireVoice() {
    for (int i = 0; i < kVoiceChannels; ++i) {
        if (!voiceTaken_[i]) {
            voiceTaken_[i] = true;
            return i;
        }
    }
    return -1;
}

void AudioDevice::ReleaseVoice(int channel) {
    if (channel < 0 || channel >= kVoiceChannels) return;
    Stop(channel);
    voiceTaken_[channel] = false;
}

int AudioDevice::FreeOneShot() const {
    for (int c = kVoiceChannels; c < kChannels; ++c)
        if (!IsPlaying(c)) return c;
    return -1;
}

int AudioDevice::Play(const AudioClip& clip, int channel, bool loop, float volume, const void* owner,
                      float scale) {
    if (clip.empty()) return -1;
    if (channel < 0 || channel >= kChannels) {
        channel = FreeOneShot();
        if (channel < 0) channel = OldestOneShot();
    }
    Halt(channel);
    // Keeps the unclamped scale: at scale 2, volume 0.8 starts at 1.0 (1.6 clamped), and a later
    // owner volume of 0.3 gives 0.6.
    slots_[channel] = {owner, scale};
    Start(clip, channel, loop, std::clamp(volume * scale, 0.0f, 1.0f));
    return channel;
}

void AudioDevice::Stop(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    Halt(channel);
    slots_[channel].owner = nullptr;
}

void AudioDevice::SetOwnerVolume(const void* owner, float volume) {
    // A clip that ends by itself leaves its owner in the slot until the channel is reused or
    // stopped, hence the IsPlaying test.
    for (int c = 0; c < kChannels; ++c)
        if (slots_[c].owner == owner && IsPlaying(c))
            SetVolume(c, std::clamp(volume * slots_[c].scale, 0.0f, 1.0f));
}

void AudioDevice::StopOwner(const void* owner) {
    for (int c = 0; c < kChannels; ++c)
        if (slots_[c].owner == owner) Stop(c);
}

int AudioDevice::PlayingCount(const void* owner) const {
    int n = 0;
    for (int c = 0; c < kChannels; ++c) n += slots_[c].owner == owner && IsPlaying(c);
    return n;
}

int AudioDevice::playingCount() const {
    int n = 0;
    for (int c = 0; c < kChannels; ++c) n += IsPlaying(c);
    return n;
}

}  // namespace eng
