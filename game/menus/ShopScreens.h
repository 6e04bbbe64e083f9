#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng
class MenuManager;

// The kingdom's three shop screens, built in code from the UI art: the pet screen, the
// equipment shop (swords, helmets, armors, boots and gloves pages behind five tabs) and the
// skill screen (combo attacks and skills, abilities). Every screen and detail panel starts
// hidden; the main menu shows them.
namespace ShopScreens {

// Adds the eight shop managers to a "Shops" object of the scene, builds the screens under
// `canvas` (a screen canvas's object), gives every card, detail and message text to its shop,
// and wires the buttons: cards, tabs, detail close buttons and screen close buttons call the
// main menu's live instance, detail buttons call the shops. When `menu` is given it gets the
// screens, tabs, pages and detail panels. The shops' coin counters follow the profile's coin
// display, so they show the current total from the first frame.
void Build(eng::Scene& scene, eng::GameObject& canvas, MenuManager* menu);

}  // namespace ShopScreens
