#pragma once
#include <array>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
}
class MenuManager;
class UILevelsManager;

// The stage map screen: five stage pictures, each with its fifteen level buttons along the
// road drawn in it, the stage title, the stage arrows with their covers and the close button.
namespace StageMapPanel {

// Centres of the fifteen level buttons on a stage picture, in canvas units from its lower-left
// corner (1920 x 1080), spread evenly along the road from its start to the stage's castle.
const std::array<eng::Vec2, 15>& LevelSpots();

// Builds the screen (hidden) under `parent`, wires it into `levels`, and returns its panel
// (the menu's imgLevel). The close button goes through `menu` when there is one.
eng::GameObject& Build(eng::GameObject& parent, UILevelsManager& levels, MenuManager* menu);

}  // namespace StageMapPanel
