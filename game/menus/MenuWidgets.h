#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/ui/UiBuilder.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

// Small builders shared by the menu screens. Positions are canvas units from the centre of the
// parent (y up) unless a function says otherwise.
namespace MenuWidgets {

inline const std::string kPanels = "Graphic/UI/Panels/";
inline const std::string kButtons = "Graphic/UI/Buttons/";
inline const std::string kStageMap = "Graphic/UI/StageMap/";
inline const std::string kTrophies = "Graphic/UI/Trophies/";
inline const std::string kLoading = "Graphic/UI/Loading/";

inline const eng::Color kShadow{0.17f, 0.11f, 0.08f, 0.8f};

// Centred on a point of the parent, measured from the parent's centre.
inline eng::UiPlace Centered(float x, float y, float w, float h) { return {{0.5f, 0.5f}, {x, y}, {w, h}}; }

// A picture that lets touches through to whatever is below or above it.
eng::Image& Picture(eng::GameObject& parent, std::string name, const std::string& sprite,
                    const eng::UiPlace& place);
// A picture stretched over its parent; it takes touches, so nothing behind it can be pressed.
eng::Image& Backdrop(eng::GameObject& parent, std::string name, const std::string& sprite,
                     eng::Color tint = eng::Color::White());
// Bold text with a drop shadow.
eng::Text& Caption(eng::GameObject& parent, std::string name, std::string_view text,
                   const eng::UiPlace& place, float size, eng::Color color = eng::Color::White());
eng::Button& SpriteButton(eng::GameObject& parent, std::string name, const std::string& sprite,
                          const eng::UiPlace& place, std::string_view binding = {});

}  // namespace MenuWidgets
