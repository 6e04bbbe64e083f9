#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
}

// The star row of a level's win panel. The animation on its own object brings the stars in;
// the win panel only says how many.
class StarsController : public eng::Component {
public:
    static StarsController* Instance;

    ~StarsController() override;
    void Awake() override;
    void Start() override;

    // 0..3; the animator's "totalStars" picks the animation.
    void ShowStars(int totalStars);

    eng::Animator* animator = nullptr;
};
