#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
}

// A kingdom house: its door and sign open while the knight stands in its trigger, and it
// tells the main menu the building's place name.
class HouseController : public eng::Component {
public:
    // Door and sign shown while open / closed; set in the scene.
    eng::GameObject* doorOpen = nullptr;
    eng::GameObject* doorClose = nullptr;
    eng::GameObject* signOpen = nullptr;
    eng::GameObject* signClose = nullptr;
    // The place reported to the main menu.
    std::string place;

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;

private:
    void SetOpen(bool open);
};
