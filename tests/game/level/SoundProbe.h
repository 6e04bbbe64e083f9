#pragma once
// A silent sound manager whose effects can be counted: every effect clip is set, the device
// clock stands still so nothing finishes, and each effect played stays on as one one-shot.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/services/SoundManager.h"

namespace leveltest {

class SoundProbe {
public:
    SoundProbe() : clip_("effect", 1000, std::vector<std::int16_t>(1000, 500)) {
        previous_ = eng::AudioDevice::Install(std::make_unique<eng::NullAudioDevice>([] { return 0.0; }));
    }
    ~SoundProbe() { eng::AudioDevice::Install(std::move(previous_)); }
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    // Adds the scene's sound manager; call from the scene builder.
    void AddTo(eng::Scene& s) {
        eng::GameObject& o = s.CreateObject("SoundManager");
        SoundManager& sm = o.AddComponent<SoundManager>();
        source_ = &o.AddComponent<eng::AudioSource>();
        sm.sfxSource = source_;
        for (const eng::AudioClip** field :
             {&sm.winSound, &sm.defeatSound, &sm.coinSound, &sm.castleHitSound, &sm.enemyHitSound,
              &sm.knightHitSound, &sm.boostSound, &sm.jump1Sound, &sm.jump2Sound, &sm.burnSound,
              &sm.knightDeadSound, &sm.pigScreamSound, &sm.barrelBreakSound, &sm.explosionSound,
              &sm.castleWarningSound, &sm.levelUpSound})
            *field = &clip_;
    }
    // Effects played so far.
    int played() const { return source_ ? source_->playingOneShots() : 0; }

private:
    eng::AudioClip clip_;
    std::unique_ptr<eng::AudioDevice> previous_;
    eng::AudioSource* source_ = nullptr;
};

}  // namespace leveltest
