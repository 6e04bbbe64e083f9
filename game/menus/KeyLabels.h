#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng

// A small tag on each bound button of its canvas naming the key (or pad button) that presses
// it, shown while a keyboard or pad is in use and hidden after a touch. Built at Start from
// the buttons there; it never takes a touch.
class KeyLabels : public eng::Component {
public:
    // While this holds (a screen over the kingdom, say), every tag hides: the keys then
    // work that screen, not the buttons under it.
    std::function<bool()> hideWhile;

    void Start() override;
    void Update() override;

    // The tag on a button, or nullptr (tests).
    const eng::Text* LabelOf(const eng::GameObject& button) const;

private:
    void Refresh();

    struct Tag {
        const eng::GameObject* button = nullptr;
        eng::GameObject* plate = nullptr;
        eng::Text* text = nullptr;
        std::string texts[2];  // keyboard, pad
    };
    std::vector<Tag> tags;
    std::uint32_t deviceChanges = 0;
    bool hidden = false;
};
