#pragma once
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace eng {

class AudioDevice;

// Plays sound for its object: its own clip (Play/Stop, optionally looping: the music) and any
// number of one-shots on top (PlayOneShot: effects that overlap freely). Volume and mute
// apply at once to everything the source is playing; a muted source keeps playing silently,
// so unmuting resumes where the sound has got to. Disabling the source stops it.
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const AudioClip* clip() const { return clip_; }
    // Takes effect at the next Play; the clip must outlive the source.
    void SetClip(const AudioClip* clip) { clip_ = clip; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0..1
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    // Starts the clip from its beginning (restarting it if it is playing). No clip: nothing.
    void Play();
    // Stops the clip and the source's one-shots.
    void Stop();
    // Whether the source's own clip is playing (muted counts as playing).
    bool isPlaying() const;
    // Seconds into the source's own clip.
    float time() const;

    // Plays `clip` once over whatever is playing, at volume × volumeScale.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // One-shots of this source still sounding.
    int playingOneShots() const;

    void OnDisable() override;

private:
    // The device the source's channels are on, if it is still the current one.
    AudioDevice* live() const;
    AudioDevice& Adopt();  // the current device (opened if needed), forgetting stale channels
    float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
    void ApplyVolume();

    const AudioClip* clip_ = nullptr;
    float volume_ = 1.0f;
    bool mute_ = false;
    bool loop_ = false;
    int voice_ = -1;                  // reserved channel for the source's clip, taken on first Play
    int playing_ = -1;                // channel the clip is on (a one-shot channel if no voice was free)
    std::uint64_t deviceSerial_ = 0;  // the device the channels belong to
};

}  // namespace eng
