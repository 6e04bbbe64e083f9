/*
 * Assembles the menu managers and their canvas in a scene. The kingdom build creates the managers
 * first, hands them to the panel builders, and returns plain pointers to the lot; the level build
 * makes just the scene changer with its loading picture.
 */
#include "game/menus/MenuScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/LoadingPanel.h"
#include "game/menus/MenuManager.h"
#include "game/menus/StageMapPanel.h"
#include "game/menus/TrophiesManager.h"
#include "game/menus/TrophyPanel.h"
#include "game/menus/UILevelsManager.h"

namespace MenuScreens {

namespace {

UILevelsManager& Levels(eng::Scene& scene) {
    UILevelsManager& levels = scene.CreateObject("UILevelsManager").AddComponent<UILevelsManager>();
    // Kingdom and level both come through here, so the scene changer has its background and bar in
    // either.
    LoadingPanel::Parts loading = LoadingPanel::Build(scene, false);
    levels.imgLoadBG = loading.background;
    levels.imgLoadBar = loading.bar;
    return levels;
}

}  // namespace

Kingdom BuildKingdom(eng::Scene& scene, eng::Button& btnEnter, eng::GameObject& btnDisable) {
    Kingdom k;
    k.menu = &scene.CreateObject("MenuManager").AddComponent<MenuManager>();
    k.trophies = &scene.CreateObject("TrophiesManager").AddComponent<TrophiesManager>();
    k.levels = &Levels(scene);
    k.canvas = &eng::CreateCanvas(scene, "MenuCanvas", kSortingOrder);
    k.root = &k.canvas->gameObject();

    // The click handler outlives this call, so it copies the manager's pointer; a reference to the
    // local k would dangle.
    MenuManager* menu = k.menu;
    menu->btnDisable = &btnDisable;
    btnEnter.onClick.AddListener([menu] { menu->OnButtonEnterPressed(); });
    menu->imgLevel = &StageMapPanel::Build(*k.root, *k.levels, menu);
    menu->imgTrophy = &TrophyPanel::Build(*k.root, *k.trophies, menu);
    return k;
}

UILevelsManager& BuildLevelLoader(eng::Scene& scene) { return Levels(scene); }

}  // namespace MenuScreens
