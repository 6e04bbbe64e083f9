#pragma once

namespace eng {
class Button;
class Canvas;
class GameObject;
class Scene;
}  // namespace eng
class MenuManager;
class TrophiesManager;
class UILevelsManager;

// Puts the menus into a scene.
namespace MenuScreens {

// Above the HUD (10) and the kingdom's video offer (20), below the loading picture (100).
constexpr int kSortingOrder = 30;

struct Kingdom {
    MenuManager* menu = nullptr;
    UILevelsManager* levels = nullptr;
    TrophiesManager* trophies = nullptr;
    // The screens' canvas; the shop, pet and skill screens go under its object.
    eng::Canvas* canvas = nullptr;
    eng::GameObject* root = nullptr;
};

// The kingdom: the main menu on the enter button and its cover, the stage map, the trophy
// screen and the loading picture. The shop, pet and skill screens are set on `menu` by
// their own builders.
Kingdom BuildKingdom(eng::Scene& scene, eng::Button& btnEnter, eng::GameObject& btnDisable);

// A level: the scene changer with the loading picture, so leaving shows the progress bar.
UILevelsManager& BuildLevelLoader(eng::Scene& scene);

}  // namespace MenuScreens
