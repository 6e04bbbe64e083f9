#pragma once
#include "engine/core/Component.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// The supply pig: after chosen waves it runs across the field with a barrel on its back and
// drops it halfway; on victory it runs once more and lets off a firework instead.
//
// Art faces left at x scale +1.
class PigController : public eng::Component {
public:
    static constexpr float kDropDelay = 0.2f;

    // Scene content.
    eng::GameObject* dummyBarrel = nullptr;  // the barrel drawn on its back
    eng::GameObject* barrel = nullptr;       // the falling one, with BarrelController
    eng::GameObject* fireWork = nullptr;     // with FireworkController
    float speed = 6.0f;
    float posY = -2.6f;

    PigController();
    // Starts a supply run unless one was asked for already: a pig active when the level opens
    // brings a supply at once.
    void Start() override;
    void Update() override;

    // A supply run; ignored while a run is under way.
    void ActivePig();
    // The victory run, which replaces whatever run is under way.
    void NotifyWin();

    void StartDroppingItem();
    // Scheduled by name.
    void DropItem();
    void StopDropping();

private:
    void Place(float x, float scaleX);
    void SetDropping(bool on);

    eng::Animator* anim = nullptr;
    float desPosX = 0;
    float dropPosX = 0;
    bool isActive = false;
    bool hasDropped = false;
    bool winDrop = false;
};
