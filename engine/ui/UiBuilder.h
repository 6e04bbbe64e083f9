#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace eng {

class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Slider;

// Where a widget goes: a point of its parent (anchor, also its pivot), an offset from it and
// a size, in canvas units.
struct UiPlace {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
};

// Helpers that build the usual widget trees in code (scene builders, tools, tests).
// A screen canvas with a 1920 x 1080 reference resolution at the top level of the scene.
Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder = 0);
// An empty UI object under `parent`, filling it.
RectTransform& CreateUiObject(GameObject& parent, std::string name);
RectTransform& CreateUiObject(GameObject& parent, std::string name, const UiPlace& place);
// A flat colour (no sprite) or a tinted sprite.
Image& CreateImage(GameObject& parent, std::string name, const UiPlace& place, Color color,
                   Sprite sprite = {});
Text& CreateText(GameObject& parent, std::string name, const UiPlace& place, std::string_view text,
                 float fontSize, TextAnchor alignment = TextAnchor::MiddleCenter,
                 Color color = Color::White());
// A button with an Image (sprite or colour) and an optional centred caption child "Label".
// `binding` names it for keys and scripts.
Button& CreateButton(GameObject& parent, std::string name, const UiPlace& place, Color color,
                     Sprite sprite = {}, std::string_view label = {}, std::string_view binding = {});
// A horizontal slider: background, fill area with a fill image, and a handle.
Slider& CreateSlider(GameObject& parent, std::string name, const UiPlace& place, float value,
                     Color track = {0.18f, 0.2f, 0.26f, 1}, Color fill = {0.95f, 0.75f, 0.25f, 1},
                     Color handle = Color::White());

}  // namespace eng
