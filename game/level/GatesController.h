#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// A kingdom gate in front of a building: opens while the knight stands in its trigger and
// tells the main menu the building's place name.
class GatesController : public eng::Component {
public:
    // Gate animation (bool parameter "isOpen"); set in the scene.
    eng::Animator* anim = nullptr;
    // Signs shown while open and while closed.
    eng::GameObject* signOpen = nullptr;
    eng::GameObject* signClose = nullptr;
    // The place reported to the main menu.
    std::string place;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    void SetOpen(bool open);
};
