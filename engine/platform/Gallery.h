#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Scene;

// The gallery scene: every art asset under content/Graphic in a labelled grid, a strip of
// the particle presets, and one band per registered section (the UI toolkit adds its
// widgets this way, so the gallery never has to know them).
namespace Gallery {
// `area` is in reference pixels of the 1920 x 1080 view, origin top-left, y down.
using Section = std::function<void(Scene& scene, Rect area)>;
void AddSection(std::string title, Section build);
void ClearSections();

// Scene builders (see NamedScenes). `folder` limits the grid to Graphic/<folder>.
void Build(Scene& scene, std::string_view folder);
void BuildSpriteDemo(Scene& scene, std::string_view argument);
void BuildParticleDemo(Scene& scene, std::string_view argument);

// A reference-pixel point (top-left origin) to the world point the gallery camera shows there.
Vec3 ReferenceToWorld(Vec2 reference);
}  // namespace Gallery

}  // namespace eng
