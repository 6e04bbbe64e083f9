#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Scene;

// Scenes that can be built by name, for screenshots and the sandbox window: the gallery
// now, the game's scenes once they exist. A name may carry an argument after a slash:
// "gallery/UI/Buttons" builds "gallery" with the argument "UI/Buttons". The longest
// registered name that matches wins, so "map/2" may stand beside "map".
namespace NamedScenes {
using Builder = std::function<void(Scene&, std::string_view argument)>;
// Brings a live scene to the screen its name promises, by playing it (pressing its buttons as
// a player would) for as many frames as that takes. False, with the reason, when it could not.
using Setup = std::function<bool(Scene&, std::string_view argument, std::string& error)>;
// The index a named scene has in the scene manager's list for its argument, or -1 when none.
using BuildIndex = std::function<int(std::string_view argument)>;

void Register(std::string name, std::string description, Builder build, Setup setup = {},
              BuildIndex index = {});
bool Has(std::string_view name);
// Names and descriptions, in registration order.
std::vector<std::pair<std::string, std::string>> List();
// Makes the named scene the engine's only scene (index 0) and asks for it to load; it is
// live after the next Engine::Frame. False when no scene has that name.
bool Load(std::string_view name);
// Opens the named scene as a game's first, keeping the scene manager's list so that the loads
// it leads to (a retry, the next level) find their scenes: one of the list loads by its own
// index, any other under a new index after the list. False when no scene has that name.
bool Start(std::string_view name);
// After Load and the first frame: runs the named scene's setup on the live scene, if it has one.
bool RunSetup(std::string_view name, std::string& error);
// The engine's own: "gallery", "sprites" and "particles".
void RegisterBuiltIns();
}  // namespace NamedScenes

}  // namespace eng
