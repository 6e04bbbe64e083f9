#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// The princess on the castle walls. She paces between two points with a pause at each end,
// brings out hearts when the level is won and a white flag (and tears) when the castle or
// the knight falls; a revive sends her back to pacing. Pure show: nothing depends on her.
//
// Art faces right at x scale +1.
class PrincessController : public eng::Component {
public:
    static constexpr float kHalfRange = 1.56f;
    static constexpr float kEffectDelay = 0.1f;
    // After the hearts she stays put at least this long (and until the animation is over).
    static constexpr float kCelebrateSeconds = 5.75f;

    // Scene content.
    eng::GameObject* heartsPS = nullptr;
    eng::GameObject* tearsPS = nullptr;
    float speed = 1.0f;

    PrincessController();
    void Start() override;
    void Update() override;

    // Victory: hearts, then their particle effect once she stands.
    void SetWin();
    // Defeat: flag and tears; no more pacing until ResetValues.
    void SetLost();
    // After a revive: back to pacing at the next run time.
    void ResetValues();

    void ActiveHeartsPS();
    void DeactiveHeartsPS();
    // Tears turned the way she faces.
    void ActiveTearsPS();

    void StopRunning();
    void Run();
    void CheckEndBringOutHearts();
    void CheckEndBringOutFlag();
    void CheckEndAnimation();

private:
    void SetAnimBool(const char* name, bool value);
    bool AnimationEnded(const char* state) const;
    void Face(bool right);

    eng::Animator* anim = nullptr;
    bool isDesRight = true;
    bool isRunning = false;
    bool isBringOutHearts = false;
    bool isBringOutFlag = false;
    bool isHeartsPSActive = false;
    bool isTearsPSActive = false;
    float desPosX = kHalfRange;
    float runTime = 0;
};
