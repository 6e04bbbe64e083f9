// Writes pictures of the game's scenes for a look: the kingdom, a level of each stage, a fight
// and the level's panels.  Usage: cw_scene_shots OUT_DIR [SECONDS]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Display.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteStore.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"

namespace {

// Plays `build` headless, lets `act` drive it, then draws it into OUT_DIR/name.png.
template <class Act>
bool Shot(const std::string& file, const LevelData& data, Act act) {
    eng::HeadlessRenderDevice device(1280, 720);
    if (!device.ok()) return false;
    eng::Display::SetView(1280, 720);
    eng::SpriteStore::Main().SetDevice(&device, 720 / eng::Display::kReferenceHeight);
    bool ok = false;
    {
        eng::TestScene t([&data](eng::Scene& s) { LevelScene::Build(s, data); }, 1, data.level + 1, "Level");
        act(t);
        eng::RenderWorld::Of(t.scene()).Draw(device);
        std::string error;
        ok = device.SavePng(file, &error);
        if (!ok) std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
    }
    eng::SpriteStore::Main().SetDevice(nullptr, 1);
    return ok;
}

template <class Act>
bool Shot(const std::string& file, int level, Act act) {
    LoadedLevel loaded = LevelData::LoadLevel(level);
    if (!loaded.level) {
        std::fprintf(stderr, "%s\n", loaded.error.c_str());
        return false;
    }
    return Shot(file, *loaded.level, act);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT_DIR [SECONDS]\n", argv[0]);
        return 2;
    }
    // Pictures only: no window, no sound card.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string out = argv[1];
    const float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 3.0f;
    // Whatever the scenes save goes beside the pictures, not into the player's save.
    std::filesystem::create_directories(out + "/save");
    SaveLoadSystem::SetDataDirectory(out + "/save");
    RegisterGameScenes();
    int failures = 0;
    for (std::string scene : {"kingdom", "level/1", "level/20", "level/40", "level/55", "level/70"}) {
        eng::ScreenshotRequest req;
        req.scene = scene;
        std::string name = scene;
        for (char& c : name)
            if (c == '/') c = '-';
        req.file = out + "/" + name + ".png";
        req.seconds = seconds;
        std::string error;
        if (!eng::TakeScreenshot(req, error)) {
            std::fprintf(stderr, "%s: %s\n", scene.c_str(), error.c_str());
            ++failures;
        }
    }
    // A fight: the knight out past the right wall, swinging at the first enemies.
    failures += !Shot(out + "/fight.png", 1, [](eng::TestScene& t) {
        t.Frame();
        KnightController& k = *KnightController::Instance;
        k.OnButtonMoveRightPressed();
        t.RunUntil([&] { return k.transform().position().x > 4.5f; }, 600);
        k.OnButtonMoveRightUnPressed();
        t.RunSeconds(9);
        for (int i = 0; i < 40; ++i) {
            k.OnButtonAttackPressed();
            t.RunFrames(3);
        }
    });
    // The pieces shown only now and then: a mood icon over the knight and a pet beside him.
    failures += !Shot(out + "/extras.png", 3, [](eng::TestScene& t) {
        t.RunSeconds(1);
        if (eng::GameObject* g = t.Find("Laugh")) g->SetActive(true);
        if (eng::GameObject* pets = t.Find("Pets")) pets->GetChild(4).SetActive(true);
        if (eng::GameObject* pets = t.Find("Pets")) {
            pets->GetChild(1).SetActive(true);
            pets->GetChild(1).transform().Translate({-1.5f, 0, 0});
        }
        t.RunSeconds(0.5f);
    });
    // A siege tower rolled up to its stop with its archers on top, and one on the way.
    {
        LevelData siege;
        siege.level = 33;
        siege.levelDifficulty = 1;
        LevelData::Wage wave;
        for (float x : {12.0f, -20.0f}) {
            LevelData::Enemy tower;
            tower.kind = LevelData::EnemyKind::siegeTower;
            tower.posX = x;
            wave.enemies.push_back(tower);
        }
        siege.wages.push_back(wave);
        failures += !Shot(out + "/siege.png", siege, [](eng::TestScene& t) { t.RunSeconds(11); });
    }
    // The level's panels, each shown over a running level with all its buttons.
    for (const char* panel : {"pauseBackground", "imgWin", "imgLose"}) {
        failures += !Shot(out + "/panel-" + panel + ".png", 5, [panel](eng::TestScene& t) {
            t.RunSeconds(1);
            t.Get(panel).SetActive(true);
            LevelManager& lm = t.Get<LevelManager>();
            for (eng::GameObject* g :
                 {lm.btnToKingDom, lm.btnRetry, lm.imgWatchAd, lm.btnWatchAd, lm.btnToKingDomLower})
                if (g) g->SetActive(true);
            for (const char* star : {"star1", "star2"})
                if (eng::GameObject* g = t.Find(star)) g->SetActive(true);
            t.Frame();
        });
    }
    std::printf("pictures in %s\n", out.c_str());
    return failures ? 1 : 0;
}
