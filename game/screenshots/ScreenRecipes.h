#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// Every screen of the game as a named scene for `castlewatch screenshot`: the real kingdom or
// level, played with scripted presses on its own buttons (walk to the building, enter, the tab,
// the card) until the screen is up, as a player gets there.
//
//   loading                    the loading screen
//   shop/PAGE[/N]              an armory page (swords, helmets, armors, boots, gloves) or the
//                              detail panel of its Nth card
//   pets[/N], skills[/N], abilities[/N]   the pet shop, the skill hall's two pages, details
//   map/1 ... map/5            the stage map at each stage
//   trophies                   the trophy hall
//   panel/pause, panel/win, panel/lose, panel/revive   a level's panels (level 1)
namespace ScreenRecipes {

void Register();

// The steps, for tests as well. Each runs frames of the live scene and returns false with the
// reason in `error` when the game did not answer as a player would expect.

// Holds the move button towards the building of `place` ("Shop", "Pet", "Battle", "Skill",
// "Trophy") until the menu says the knight stands there, then lets go.
bool WalkTo(eng::Scene& scene, std::string_view place, std::string& error);
// Walks to the building and presses the enter button; the building's screen must open.
bool Enter(eng::Scene& scene, std::string_view place, std::string& error);
// Taps the button named `name` somewhere under `root`, as a touch at its centre, and runs
// the frames that deliver it. A cover over it takes the touch, as it would a finger's.
bool Tap(eng::GameObject& root, std::string_view name, std::string& error);
// The first object named `name` under `root` (depth first), or nullptr.
eng::GameObject* FindUnder(eng::GameObject& root, std::string_view name);

// Every screen of the kingdom by one name, for checks and picture sets that visit them all:
// "pet", "shop", "shop/swords" ... "shop/gloves", "skill", "skill/abilities", "trophy",
// "map", "map/1" ... "map/5", "pause", "video-offer".
std::vector<std::string> KingdomScreenNames();
// Opens one of them in a live kingdom through its buttons, from wherever the knight stands;
// false with the reason for another name, another scene, or a screen that did not open.
bool OpenKingdomScreen(eng::Scene& scene, std::string_view name, std::string& error);

}  // namespace ScreenRecipes
