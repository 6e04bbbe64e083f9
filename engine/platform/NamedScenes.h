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
// "gallery/UI/Buttons" builds "gallery" with the argument "UI/Buttons".
namespace NamedScenes {
using Builder = std::function<void(Scene&, std::string_view argument)>;

void Register(std::string name, std::string description, Builder build);
bool Has(std::string_view name);
// Names and descriptions, in registration order.
std::vector<std::pair<std::string, std::string>> List();
// Makes the named scene the engine's only scene (index 0) and asks for it to load; it is
// live after the next Engine::Frame. False when no scene has that name.
bool Load(std::string_view name);
// The engine's own: "gallery", "sprites" and "particles".
void RegisterBuiltIns();
}  // namespace NamedScenes

}  // namespace eng
