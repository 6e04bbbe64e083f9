#pragma once

namespace eng {
class Button;
class Canvas;
class GameObject;
class Scene;
class Slider;
class Text;
}  // namespace eng
class KeyLabels;
class KnightController;
class LevelManager;
class SoundManager;

// The knight's screen controls and the pause panel, made from their layouts in content/ui;
// this code gives the widgets what they do.
namespace SceneCommon {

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
// (handed to the sound manager), resume and, with `withExit` (a level's panel), the way back
// to the kingdom, else a way out of the game; and the settings.
// Escape and pad B resume from the panel.
Pause PausePanel(eng::GameObject& panelsRoot, eng::GameObject& hudRoot, LevelManager& lm, SoundManager* sound,
                 bool withExit);

// The first-time hints' bubble (hidden) under `parent`; the scene adds the hints that belong
// to it.
struct Hints {
    eng::GameObject* bubble = nullptr;
    eng::Text* text = nullptr;
};
Hints HintBubble(eng::GameObject& parent);
// The key names on every bound button of the HUD (call once the HUD is complete).
KeyLabels& KeyLabelsOn(eng::GameObject& hudRoot);

}  // namespace SceneCommon
