#pragma once
#include <string>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// At a building's door, says what the building is and which key (or pad button) goes in:
// "Armory: press S to enter". Shown while the knight stands at a door and the enter button is
// free; it only reads the menu's place.
class DoorPrompt : public eng::Component {
public:
    // Scene content.
    eng::GameObject* plate = nullptr;
    eng::Text* text = nullptr;
    eng::GameObject* enterCover = nullptr;  // over the enter button while at no door

    void Start() override;
    void Update() override;

    // What a building's place is called to the player ("Shop" → "Armory").
    static const char* PlaceName(const std::string& place);
    // The prompt for a place and the device used last.
    static std::string PromptFor(const std::string& place);

private:
    std::string shownFor;
    std::uint32_t deviceChanges = 0;
};
