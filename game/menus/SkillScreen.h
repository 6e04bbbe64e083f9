#pragma once
#include "game/menus/ShopWidgets.h"

namespace eng {
class GameObject;
}  // namespace eng
class Constants;
class MenuManager;

// The skill screen: the skills page (combo attacks and the skill chain, with covers over what
// is still locked) and the abilities page behind two tabs, their detail panels and one message
// panel, served by the attack and ability shops it adds to `shops`.
namespace SkillScreen {

ShopWidgets::Screen Build(eng::GameObject& shops, eng::GameObject& canvas, const Constants& c,
                          MenuManager* menu);

}  // namespace SkillScreen
