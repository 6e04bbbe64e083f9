#pragma once
#include <string_view>

namespace eng {
class Canvas;
class GameObject;
class Image;
class Scene;
class Text;
class Transform;
}  // namespace eng
class KnightController;
class LevelManager;
class SoundManager;
namespace eng {
class Button;
class Slider;
}  // namespace eng

// The parts the kingdom and the levels have in common: camera, backdrop, ground, the
// managers every playable scene holds, the knight and his controls.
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
// The knight from his rig, with body, colliders, animators, effects and spawn points.
KnightController& Knight(eng::Scene& scene, float x, float limitPosX);

// The mood icons over the knight (children named by mood, and the dead icon), returned as
// their parent.
eng::GameObject& Emotions(eng::Scene& scene, KnightController& knight);
// The six pets in shop order (HECKY, MOUSE, GECKO, TURTY, GORI, GORIG) under one parent, all
// hidden: the one the profile takes along is shown by the pets' controller.
eng::GameObject& Pets(eng::Scene& scene, KnightController& knight, float x);

struct Hud {
    eng::Canvas* canvas = nullptr;
    eng::GameObject* root = nullptr;
    eng::Text* txtCoin = nullptr;
};
// The screen HUD: portrait, bars, level, coins, and the buttons wired to the knight. The
// battle adds skills, boosts, final skill, cannon switch and the covers over them.
Hud KnightHud(eng::Scene& scene, KnightController& knight, bool battle);
struct Pause {
    eng::Button* button = nullptr;  // on the HUD
    eng::GameObject* panel = nullptr;
    eng::Slider* music = nullptr;
    eng::Slider* sfx = nullptr;
    eng::Button* resume = nullptr;
    eng::Button* exit = nullptr;  // levels only
    eng::Button* settings = nullptr;
    eng::Button* quit = nullptr;  // the kingdom only
};
// The pause button on the HUD and its panel under `panelsRoot`: the music and effect sliders
// (handed to the sound manager), resume and, with `withExit`, the way back to the kingdom,
// else a way out of the game; and the settings.
// Escape and pad B resume from the panel.
Pause PausePanel(eng::GameObject& panelsRoot, eng::GameObject& hudRoot, LevelManager& lm, SoundManager* sound,
                 bool withExit);

// The first-time hints' bubble on the HUD (hidden), with the hints' component; the scene adds
// the hints that belong to it.
struct Hints {
    eng::GameObject* bubble = nullptr;
    eng::Text* text = nullptr;
};
Hints HintBubble(eng::GameObject& hudRoot, float fromTop);
// The key names on every bound button of the HUD (call once the HUD is complete).
void KeyLabelsOn(eng::GameObject& hudRoot);

// A small bar on a world canvas above an object (the knight's second health bar, enemies,
// the castle): returns the fill image. `width` in world units.
eng::Image& WorldBar(eng::Scene& scene, eng::GameObject& owner, float height, float width,
                     std::string_view fill, eng::Canvas** canvasOut = nullptr);

}  // namespace SceneCommon
