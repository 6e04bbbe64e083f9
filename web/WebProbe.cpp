// What the browser checks read of the running game (tests/web/checks.js): the scene, where
// the knight stands and where the move button is on the page. Only in the browser build.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/knight/KnightController.h"

// {"scene": "...", "knightX": x or null, "moveRight": [x, y] in page pixels or null}
extern "C" EMSCRIPTEN_KEEPALIVE const char* cw_web_probe() {
    static std::string out;
    eng::Scene* scene = eng::Engine::scene();
    out = "{\"scene\": \"" + (scene ? scene->name() : std::string()) + "\", \"knightX\": ";
    char buf[64];
    if (KnightController::Instance) {
        std::snprintf(buf, sizeof buf, "%.4f",
                      KnightController::Instance->gameObject().transform().position().x);
        out += buf;
    } else {
        out += "null";
    }
    out += ", \"moveRight\": ";
    eng::UiSystem* ui = scene ? scene->FindSystem<eng::UiSystem>() : nullptr;
    eng::GameObject* button = scene ? scene->FindObject("btnMoveRight") : nullptr;
    eng::RectTransform* rt = button ? button->GetComponent<eng::RectTransform>() : nullptr;
    if (ui && rt) {
        // Output pixels to page pixels: the letterbox offset, then the device pixel ratio.
        const eng::Vec2 c = ui->ScreenCenterOf(*rt);
        const eng::Vec2 origin = eng::Display::WindowToView({0, 0});
        const eng::Vec2 unit = eng::Display::WindowToView({1, 1});
        const float ratio = unit.x - origin.x;
        std::snprintf(buf, sizeof buf, "[%.1f, %.1f]", (c.x - origin.x) / ratio, (c.y - origin.y) / ratio);
        out += buf;
    } else {
        out += "null";
    }
    out += "}";
    return out.c_str();
}
