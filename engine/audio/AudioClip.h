#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// A sound: mono 16-bit PCM at its own sample rate. The audio device prepares its own copy
// the first time the clip is played and keeps it with the clip, so clips must outlive
// nothing but themselves. An empty clip is silent and playing it does nothing.
class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<std::int16_t> samples);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    bool empty() const { return samples_.empty(); }
    float length() const { return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.0f; }

    // The clip as a RIFF/WAVE file (PCM16, mono).
    std::vector<std::uint8_t> EncodeWav() const;

    // Device side: the device's prepared form of this clip, tagged with the device that made it.
    struct Prepared {
        const void* device = nullptr;
        std::shared_ptr<void> data;
    };
    Prepared& prepared() const { return prepared_; }

private:
    std::string name_;
    int sampleRate_ = 0;
    std::vector<std::int16_t> samples_;
    mutable Prepared prepared_;
};

}  // namespace eng
