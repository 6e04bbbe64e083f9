#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class Scene;
}

// Reaching a screen of a built kingdom the way a player does (standing at its building,
// the enter button, the tabs and the map's arrows), for screenshots and checks.
namespace KingdomScreens {

// "pet", "shop", "shop/swords" ... "shop/gloves", "skill", "skill/abilities", "trophy",
// "map", "map/1" ... "map/5", "pause", "video-offer". False (and nothing opened) for any
// other name or a scene that is not the kingdom.
bool Open(eng::Scene& scene, std::string_view name);
// Every name Open takes.
std::vector<std::string> Names();

}  // namespace KingdomScreens
