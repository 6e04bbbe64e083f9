#pragma once
#include <string>
#include <string_view>

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

// Animator controllers of the scenes' characters, kept in content/animation/<name>.controller.json.
namespace SceneAnimators {

// The controller's path under content/.
std::string PathFor(std::string_view name);
// Adds an animator to `target` and gives it the named controller when its file exists; an
// object whose controller is not there yet still gets an (empty) animator, so the components
// that look one up find it.
eng::Animator& Attach(eng::GameObject& target, std::string_view name);

}  // namespace SceneAnimators
