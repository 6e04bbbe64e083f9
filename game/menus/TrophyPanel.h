#pragma once

namespace eng {
class GameObject;
}
class MenuManager;
class TrophiesManager;

// The trophy screen: two trophies per stage, normal above and hard below, each with its
// "not won yet" overlay and its caption.
namespace TrophyPanel {

// Builds the screen (hidden) under `parent`, wires it into `trophies`, and returns its panel
// (the menu's imgTrophy). The close button goes through `menu` when there is one.
eng::GameObject& Build(eng::GameObject& parent, TrophiesManager& trophies, MenuManager* menu);

}  // namespace TrophyPanel
