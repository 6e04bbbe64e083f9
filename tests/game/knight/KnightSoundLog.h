#pragma once
// A sound manager for knight tests that remembers which effects were played, by the name of
// the field that holds each clip ("knightHitSound", ...). Nothing reaches a device.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/SoundManager.h"

namespace knight_test {

class SoundLog {
public:
    // A sound manager field and the clip name it is given.
    struct Field {
        const char* name;
        // Pointer to member, so AddTo can fill whichever field the table names without a branch
        // for each.
        const eng::AudioClip* SoundManager::*slot;
    };
    // The effects the knight's own code plays.
    static constexpr Field kKnightEffects[] = {{"coinSound", &SoundManager::coinSound},
                                               {"knightHitSound", &SoundManager::knightHitSound},
                                               {"knightDeadSound", &SoundManager::knightDeadSound},
                                               {"boostSound", &SoundManager::boostSound},
                                               {"defeatSound", &SoundManager::defeatSound},
                                               {"enemyHitSound", &SoundManager::enemyHitSound},
                                               {"jump1Sound", &SoundManager::jump1Sound},
                                               {"jump2Sound", &SoundManager::jump2Sound},
                                               {"burnSound", &SoundManager::burnSound}};

    // Only the listed effects get a clip; the others stay silent.
    explicit SoundLog(std::span<const Field> fields = kKnightEffects)
        : fields_(fields.begin(), fields.end()) {
        // Install hands back the device it replaces; it is kept for the destructor to restore.
        previous_ = eng::AudioDevice::Install(std::make_unique<Recorder>(&played_));
    }
    // The recorder comes back from Install and dies here, while played_ still exists.
    ~SoundLog() { eng::AudioDevice::Install(std::move(previous_)); }
    // The recorder holds the address of played_, so a log must stay where it was built.
    SoundLog(const SoundLog&) = delete;
    SoundLog& operator=(const SoundLog&) = delete;

    void AddTo(eng::Scene& s) {
        eng::GameObject& o = s.CreateObject("SoundManager");
        SoundManager& sm = o.AddComponent<SoundManager>();
        sm.sfxSource = &o.AddComponent<eng::AudioSource>();
        for (const Field& f : fields_) {
            clips_.emplace_back(f.name, 1000, std::vector<std::int16_t>(100, 500));
            // A deque keeps its elements in place as it grows, so pointers given out earlier stay
            // good; a vector could move them.
            sm.*f.slot = &clips_.back();
        }
    }

    // A sound manager the scene built: its effects are counted by the fields that hold them.
    void Watch(const SoundManager& sm) {
        watched_.clear();
        for (const Field& f : fields_)
            if (const eng::AudioClip* clip = sm.*f.slot) watched_.emplace_back(f.name, clip->name());
    }

    int Count(std::string_view name) const {
        for (const auto& [field, clip] : watched_)
            if (field == name) return static_cast<int>(std::count(played_.begin(), played_.end(), clip));
        return static_cast<int>(std::count(played_.begin(), played_.end(), name));
    }
    const std::vector<std::string>& played() const { return played_; }
    void Clear() { played_.clear(); }

private:
    class Recorder : public eng::NullAudioDevice {
    public:
        explicit Recorder(std::vector<std::string>* log) : NullAudioDevice([] { return 0.0; }), log_(log) {}

    protected:
        // Logs first, then lets the null device do its usual work for the clip.
        void Start(const eng::AudioClip& clip, int channel, bool loop, float volume) override {
            log_->push_back(clip.name());
            NullAudioDevice::Start(clip, channel, loop, volume);
        }

    private:
        std::vector<std::string>* log_;
    };

    std::vector<Field> fields_;
    std::vector<std::pair<std::string, std::string>> watched_;  // field, clip name
    std::vector<std::string> played_;
    std::deque<eng::AudioClip> clips_;
    std::unique_ptr<eng::AudioDevice> previous_;
};

}  // namespace knight_test
