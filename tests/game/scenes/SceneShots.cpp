// Writes pictures of the game's scenes for a look: the kingdom, a level of each stage, a fight
// and the level's panels.  Usage: cw_scene_shots OUT_DIR [SECONDS]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/platform/Screenshot.h"
#include "game/knight/KnightController.h"
#include "game/level/LevelData.h"
#include "game/level/LevelManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/LevelScene.h"
#include "tests/game/scenes/ShotTool.h"

namespace {

// Plays `build` headless, lets `act` drive it, then draws it into OUT_DIR/name.png.
template <class Act>
bool Shot(const std::string& file, const LevelData& data, Act act) {
    shot_tool::ShotDevice device;
    if (!device.ok()) return false;
    eng::TestScene t([&data](eng::Scene& s) { LevelScene::Build(s, data); }, 1, data.level + 1, "Level");
    act(t);
    return device.Save(t.scene(), file);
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
    std::string out;
    if (!shot_tool::Start(argc, argv, "OUT_DIR [SECONDS]", &out)) return 2;
    const float seconds = argc > 2 ? std::strtof(argv[2], nullptr) : 3.0f;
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
