#pragma once
#include "engine/core/Component.h"

namespace eng {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace eng

// Makes a level gained in battle seen and heard: a burst of light on the knight, the level
// badge swelling and settling, a fanfare. It watches the profile's level and changes nothing.
class LevelUpShow : public eng::Component {
public:
    static constexpr float kGrowSeconds = 0.8f;
    static constexpr float kGrowPeak = 1.6f;

    // Scene content; anything unset is skipped.
    eng::ParticleSystem* burst = nullptr;  // on the knight
    eng::Transform* badge = nullptr;

    void Start() override;
    void Update() override;

    int shown() const { return shownCount; }
    bool growing() const { return growLeft > 0; }

private:
    int seenLevel = 0;
    int shownCount = 0;
    float growLeft = 0;
};
