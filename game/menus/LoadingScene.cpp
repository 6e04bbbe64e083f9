/*
 * Assembles the first scene from the tuning table, the visible loading panel and the component
 * that drives them.
 */
#include "game/menus/LoadingScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/menus/LoadingPanel.h"
#include "game/menus/LoadingScreen.h"
#include "game/profile/Constants.h"

void BuildLoadingScene(eng::Scene& scene) {
    scene.CreateObject("Constants").AddComponent<Constants>();
    LoadingPanel::Parts panel = LoadingPanel::Build(scene, true);
    LoadingScreen& screen = scene.CreateObject("LoadingScreen").AddComponent<LoadingScreen>();
    // LoadMenu later passes this bar to the load sequence, which moves it.
    screen.imgLoadBar = panel.bar;
}
