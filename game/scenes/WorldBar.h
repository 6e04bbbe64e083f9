#pragma once
#include <string_view>

namespace eng {
class Canvas;
class GameObject;
class Image;
class Scene;
}  // namespace eng

namespace SceneCommon {

// A small bar on a world canvas above an object (the knight's second health bar, enemies,
// the castle): returns the fill image. `width` in world units.
eng::Image& WorldBar(eng::Scene& scene, eng::GameObject& owner, float height, float width,
                     std::string_view fill, eng::Canvas** canvasOut = nullptr);

}  // namespace SceneCommon
