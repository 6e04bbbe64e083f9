/*
 * Simulates playback from timestamps alone: starting a clip records the clock, and queries work
 * out from it whether the clip is still running and where it is. Nothing ticks, so a clip ends
 * simply because a later query finds its length used up.
 */
#include "engine/audio/NullAudioDevice.h"

#include <cmath>

namespace eng {

NullAudioDevice::NullAudioDevice(Clock clock) : clock_(std::move(clock)) {
    if (!clock_) {
        auto t0 = std::chrono::steady_clock::now();
        clock_ = [t0] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        };
    }
}

double NullAudioDevice::Now() const { return clock_(); }

// While paused, time stands still: started at 10 and paused at 12 gives 2, whatever the clock says
// now.
double NullAudioDevice::Elapsed(int channel) const {
    const Channel& c = channels_[channel];
    return (c.pausedAt >= 0 ? c.pausedAt : Now()) - c.started;
}

bool NullAudioDevice::IsPlaying(int channel) const {
    if (channel < 0 || channel >= kChannels) return false;
    const Channel& c = channels_[channel];
    // A clip of 3 s is over at exactly 3; a looping one runs until halted or replaced.
    return c.length > 0 && (c.loop || Elapsed(channel) < c.length);
}

void NullAudioDevice::SetVolume(int channel, float volume) {
    if (channel >= 0 && channel < kChannels) channels_[channel].volume = volume;
}

float NullAudioDevice::volume(int channel) const {
    return channel >= 0 && channel < kChannels ? channels_[channel].volume : 0.0f;
}

double NullAudioDevice::Position(int channel) const {
    if (!IsPlaying(channel)) return 0;
    double t = Elapsed(channel);
    return channels_[channel].loop ? std::fmod(t, channels_[channel].length) : t;
}

void NullAudioDevice::SetPaused(bool paused) {
    // Pausing twice must not move pausedAt forward, or the time between the calls would count as
    // played.
    if (paused == paused_) return;
    paused_ = paused;
    double now = Now();
    for (Channel& c : channels_) {
        if (paused)
            c.pausedAt = now;
        else if (c.pausedAt >= 0)
            c.started += now - c.pausedAt, c.pausedAt = -1;
    }
}

void NullAudioDevice::Start(const AudioClip& clip, int channel, bool loop, float volume) {
    double now = Now();
    // A clip started during a pause is frozen at position 0 until the device resumes.
    channels_[channel] = {clip.length(), loop, volume, now, paused_ ? now : -1.0};
}

void NullAudioDevice::Halt(int channel) { channels_[channel].length = 0; }

int NullAudioDevice::OldestOneShot() const {
    int oldest = kVoiceChannels;
    for (int c = kVoiceChannels; c < kChannels; ++c)
        if (channels_[c].started < channels_[oldest].started) oldest = c;
    return oldest;
}

}  // namespace eng
