/*
 * Keeps one component's sound tied to channels of the current audio device. Stored channel numbers
 * mean something only together with deviceSerial_: starting a sound goes through Adopt, which
 * forgets numbers from another device, while stopping, volume and queries go through live and have
 * no device to act on once theirs is closed or replaced.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

namespace eng {

AudioDevice* AudioSource::live() const {
    AudioDevice* d = AudioDevice::CurrentIfOpen();
    return d && d->serial() == deviceSerial_ ? d : nullptr;
}

AudioDevice& AudioSource::Adopt() {
    AudioDevice& d = AudioDevice::Current();
    if (d.serial() != deviceSerial_) {
        voice_ = -1, playing_ = -1;
        deviceSerial_ = d.serial();
    }
    return d;
}

AudioSource::~AudioSource() {
    if (AudioDevice* d = live()) {
        // One-shot channels are not recorded here, so they can only be stopped by owner.
        d->StopOwner(this);
        d->ReleaseVoice(voice_);
    }
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    // With no live device the settings are just stored; the next Play or PlayOneShot passes them
    // on.
    if (AudioDevice* d = live()) d->SetOwnerVolume(this, EffectiveVolume());
}

void AudioSource::Play() {
    if (!clip_) return;
    AudioDevice& d = Adopt();
    // A clip that found no voice sits on a one-shot channel. With voice_ -1 and playing_ 9,
    // channel 9 is stopped first, or the restart could sound twice.
    if (playing_ >= 0 && playing_ != voice_) d.Stop(playing_);
    if (voice_ < 0) {
        voice_ = d.AcquireVoice();
        if (voice_ < 0)
            Log::Warning("audio: every voice is taken; " + clip_->name() + " plays as a one-shot");
    }
    playing_ = d.Play(*clip_, voice_, loop_, EffectiveVolume(), this);
}

void AudioSource::Stop() {
    if (AudioDevice* d = live()) d->StopOwner(this);
    playing_ = -1;
}

bool AudioSource::isPlaying() const {
    AudioDevice* d = live();
    return playing_ >= 0 && d && d->IsPlaying(playing_);
}

float AudioSource::time() const { return isPlaying() ? float(live()->Position(playing_)) : 0.0f; }

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    AudioDevice& d = Adopt();
    int ch = d.Play(clip, -1, false, EffectiveVolume(), this, std::max(volumeScale, 0.0f));
    if (ch >= 0 && ch == playing_) playing_ = -1;  // the source's own clip was stolen for it
}

int AudioSource::playingOneShots() const {
    AudioDevice* d = live();
    if (!d) return 0;
    int n = d->PlayingCount(this);
    // The device's count includes the source's own clip: that clip plus two one-shots gives 3, so
    // 2 is returned.
    return isPlaying() ? n - 1 : n;
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace eng
