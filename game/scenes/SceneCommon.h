#pragma once
#include <string_view>

#include "game/scenes/KnightHud.h"
#include "game/scenes/SceneKnight.h"
#include "game/scenes/WorldBar.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

// The parts the kingdom and the levels have in common: camera, backdrop, ground, the
// managers every playable scene holds; the knight, his HUD and the world bars have files of
// their own, included here.
namespace SceneCommon {

// The main camera, tagged "MainCamera", with CameraFollow bounds of ±xMax and 0..yMax.
eng::GameObject& Camera(eng::Scene& scene, float xMax, float yMax);
// Sky, clouds, far and near hills (parallax layers) and the ground strip of a theme
// ("Kingdom", "Stage1".."Stage5"), with the ParallaxController that moves them.
void Backdrop(eng::Scene& scene, std::string_view theme);
// The walking surface: a wide solid box tagged "Ground" whose top is the ground line.
eng::GameObject& Ground(eng::Scene& scene);
// Tuning table, profile, level manager (level 0: the kingdom) and the sound manager with its
// sources and clips.
void Managers(eng::Scene& scene, int level);
// The network check and the advertisements: the interstitial in a level, the banner and the
// coin offer in the kingdom, the rewarded video in both; the notice of saves that failed.
void Services(eng::Scene& scene, bool kingdom);

}  // namespace SceneCommon
