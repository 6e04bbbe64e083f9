// Writes pictures of the menu screens for a look: the stage map of a player midway through,
// each stage of it, the trophy screen and the loading scene.  Usage: cw_menu_shots OUT_DIR
#include <cstdio>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/KeyBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HelpOverlay.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/bot/LevelRun.h"
#include "game/level/LevelManager.h"
#include "game/menus/LoadingScene.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/UILevelsManager.h"
#include "game/profile/Constants.h"
#include "game/profile/KnightInfosController.h"
#include "game/scenes/KingdomScene.h"
#include "game/screenshots/ScreenRecipes.h"
#include "tests/game/scenes/ShotTool.h"

namespace {

// Builds just the menus, with the profile and constants objects made first and a plain button and
// cover object to pass to BuildKingdom, which needs both.
void MenuScene(eng::Scene& s) {
    s.CreateObject("Constants").AddComponent<Constants>();
    s.CreateObject("Profile").AddComponent<KnightInfosController>();
    eng::Canvas& hud = eng::CreateCanvas(s, "HUD", 10);
    eng::Button& enter = eng::CreateButton(hud.gameObject(), "btnEnter", {}, eng::Color::White());
    eng::GameObject& cover = eng::CreateUiObject(hud.gameObject(), "btnDisable").gameObject();
    MenuScreens::BuildKingdom(s, enter, cover);
}

// The real kingdom, menus and shops included.
void Kingdom(eng::Scene& s) { KingdomScene::Build(s); }

// A player 20 levels in: stars vary, stage 1 all starred, a few three-star runs.
void MidwayProfile() {
    // Instance is read here, so this can run only once a scene holding a KnightInfosController has
    // been built; the shots call it from their act step.
    KnightInfosController& p = *KnightInfosController::Instance;
    p.mapLevel = 21;
    // The i % 5 test wins over the i % 3 one: i = 0 gets 2 stars, i = 1 gets 3, and i = 12, which
    // meets both, gets 1.
    for (int i = 0; i < 20; ++i)
        (*p.levelStars)[static_cast<std::size_t>(i)] = i % 5 == 2 ? 1 : (i % 3 == 0 ? 2 : 3);
    // Overwrites part of the loop above. Indexes 15 to 29 are levels 16 to 30, the second stage:
    // three stars up to level 20, none from level 21, the one mapLevel has just opened.
    for (int i = 15; i < 30; ++i) (*p.levelStars)[static_cast<std::size_t>(i)] = i < 20 ? 3 : 0;
    // Indexes 45 to 59 are levels 46 to 60, the fourth stage. They lie past mapLevel 21, so the
    // profile holds stars for levels that are not open yet.
    for (int i = 45; i < 60; ++i) (*p.levelStars)[static_cast<std::size_t>(i)] = 3;
}

// One picture: build the scene, run a frame, let act change it, run another frame so the change is
// in the saved image. The device is declared before the scene and so outlives it. False means the
// device did not start or the file was not saved.
bool Shot(const std::string& file, const eng::SceneManager::Builder& build, int buildIndex,
          const std::function<void(eng::TestScene&)>& act) {
    shot_tool::ShotDevice device;
    if (!device.ok()) return false;
    eng::TestScene t(build, 1, buildIndex, "Menus");
    t.Frame();
    act(t);
    t.Frame();
    return device.Save(t.scene(), file);
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    if (!shot_tool::Start(argc, argv, "OUT_DIR", &out)) return 2;
    // Each failed shot adds 1, so one bad picture does not stop the rest; the exit code is then 1.
    int failures = 0;
    for (int stage = 1; stage <= UILevelsManager::kStages; ++stage)
        failures += !Shot(out + "/stage-map-" + std::to_string(stage) + ".png", MenuScene, 1,
                          [stage](eng::TestScene&) {
                              MidwayProfile();
                              // The enter press takes no argument, so the place has to be named
                              // first. The profile is filled before both, because the map is drawn
                              // from it on opening.
                              MenuManager::Instance->EnterPlace("Battle");
                              MenuManager::Instance->OnButtonEnterPressed();
                              // Goes from whatever stage the map opened on to the wanted one by
                              // the arrows. At most one of the two loops runs: from 1 to stage 3
                              // is two presses of next.
                              UILevelsManager& map = *UILevelsManager::Instance;
                              while (map.currentStage > stage) map.OnButtonPreviousStagePressed();
                              while (map.currentStage < stage) map.OnButtonNextStagePressed();
                          });
    failures += !Shot(out + "/trophies.png", MenuScene, 1, [](eng::TestScene&) {
        MidwayProfile();
        MenuManager::Instance->EnterPlace("Trophy");
        MenuManager::Instance->OnButtonEnterPressed();
    });
    failures += !Shot(out + "/kingdom-trophies.png", Kingdom, 1, [](eng::TestScene&) {
        MidwayProfile();
        MenuManager::Instance->EnterPlace("Trophy");
        MenuManager::Instance->OnButtonEnterPressed();
    });
    // MidwayProfile is left out here, so this map shows the profile the kingdom scene came up
    // with.
    failures += !Shot(out + "/kingdom-map.png", Kingdom, 1, [](eng::TestScene&) {
        MenuManager::Instance->EnterPlace("Battle");
        MenuManager::Instance->OnButtonEnterPressed();
    });
    // Every screen of the kingdom with the banner up, as a player reaches it.
    for (const std::string& name : ScreenRecipes::KingdomScreenNames()) {
        // Screen names may hold a slash, which would read as a folder in the output path: "a/b" is
        // saved as kingdom-banner-a-b.png. The name itself stays unchanged for OpenKingdomScreen.
        std::string file = name;
        for (char& ch : file)
            if (ch == '/') ch = '-';
        // Capturing name by reference works because Shot calls the lambda before it returns,
        // within the same turn of the loop.
        failures += !Shot(out + "/kingdom-banner-" + file + ".png", Kingdom, 1, [&name](eng::TestScene& t) {
            t.RunSeconds(2.5f);
            std::string error;
            if (!ScreenRecipes::OpenKingdomScreen(t.scene(), name, error))
                std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
            t.Frame();
        });
    }
    {
        // A won level's panel once its earnings have counted up.
        shot_tool::ShotDevice device;
        // LevelRun owns its scene, so this picture cannot go through Shot and repeats its device
        // check and save by hand.
        LevelRun run({.level = 1, .profile = LevelRun::Profile::New});
        run.Play();
        for (int i = 0; i < 120; ++i) run.Step();
        failures += !(device.ok() && device.Save(run.scene(), out + "/win-earnings.png"));
    }
    failures += !Shot(out + "/help.png", Kingdom, 1, [](eng::TestScene& t) {
        eng::KeyBindings keys;
        // A local KeyBindings with only the defaults keeps a player's own key choices out of the
        // picture.
        keys.LoadDefaults(eng::KeyBindings::DefaultsPath());
        eng::HelpOverlay::Toggle(t.scene(), keys.HelpLines());
    });
    failures += !Shot(out + "/loading.png", BuildLoadingScene, 0, [](eng::TestScene& t) { t.RunFrames(20); });
    failures += !Shot(out + "/level-loading.png", MenuScene, 1, [](eng::TestScene& t) {
        // Level n is scene n + 1, so level 5 needs something registered at index 6 to load; an
        // empty scene will do.
        t.Register(6, "Level5", [](eng::Scene&) {});
        // A locked level would not start loading, so the map has to be open up to level 5 before
        // the press.
        KnightInfosController::Instance->mapLevel = 5;
        UILevelsManager::Instance->OnButtonLevelPressed(5);
        t.Frame();
    });
    return failures == 0 ? 0 : 1;
}
