#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// Small building blocks shared by the scene builders and the templates.
namespace ScenePieces {

// An object showing the sprite at `path` (a missing file leaves it blank and logs once).
eng::GameObject& SpriteObject(eng::Scene& scene, std::string name, eng::GameObject* parent,
                              std::string_view path, eng::Vec3 localPosition, int sortingOrder,
                              float scale = 1.0f);
// The same with the picture's pivot at `pivotPx` (pixels from the top-left corner of the art's
// box, as the art manifest gives it) instead of its centre.
eng::GameObject& SpriteObject(eng::Scene& scene, std::string name, eng::GameObject* parent,
                              std::string_view path, eng::Vec3 localPosition, int sortingOrder, float scale,
                              eng::Vec2 pivotPx);
// Adds `delta` to the sorting order of every sprite renderer in the tree, so a rig's own part
// orders end up inside the band of its layer.
void ShiftSorting(eng::GameObject& root, int delta);
// A rig from content/Graphic/Rigs/<name>.json under `parent` (top level when null), at its
// recommended scale; an empty object of that name (and one log line) when it cannot be built.
eng::GameObject& Rig(eng::Scene& scene, std::string_view rigName, eng::GameObject* parent);
// A part of a built rig by name, anywhere below `root`; nullptr when absent.
eng::GameObject* Part(eng::GameObject& root, std::string_view name);

}  // namespace ScenePieces
