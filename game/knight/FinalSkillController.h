#pragma once

#include "engine/core/Component.h"

namespace eng {
class Collider2D;
}

// The flame of the final skill, a child of the knight that he shows while the skill lasts.
// It strikes what enters it and strikes again on every physics step that it stays inside;
// how often an enemy actually loses health is its own hit window's business.
class FinalSkillController : public eng::Component {
public:
    // The flame of the scene. Set on creation as well as in Awake: the flame starts hidden,
    // and a hidden object does not wake until it is first shown.
    static FinalSkillController* Instance;

    FinalSkillController();
    ~FinalSkillController() override;
    void Awake() override;
    void Start() override;
    // Takes the profile's finalDamage again, then strikes.
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // Strikes with the damage taken at the last contact that began.
    void OnTriggerStay2D(eng::Collider2D& other) override;

    // The profile's finalDamage.
    float damage = 0;

private:
    void Burn(eng::Collider2D& other);
};
