#pragma once
// The common part of the picture tools (cw_scene_shots, cw_menu_shots, ...): a headless device
// the sprites load into, drawing a scene into a PNG, and the start of their main().
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Display.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteStore.h"
#include "game/profile/SaveLoadSystem.h"

namespace shot_tool {

// A software picture the sprite store draws with while this lives. Make the scene after it,
// so the scene (whose sprites hold its textures) goes first.
class ShotDevice {
public:
    explicit ShotDevice(int width = 1280, int height = 720) : device_(width, height) {
        if (!device_.ok()) return;
        eng::Display::SetView(width, height);
        eng::SpriteStore::Main().SetDevice(&device_, height / eng::Display::kReferenceHeight);
    }
    ~ShotDevice() {
        if (device_.ok()) eng::SpriteStore::Main().SetDevice(nullptr, 1);
    }
    ShotDevice(const ShotDevice&) = delete;
    ShotDevice& operator=(const ShotDevice&) = delete;

    bool ok() const { return device_.ok(); }

    // Draws the scene into `file`; says on stderr why not when it cannot.
    bool Save(eng::Scene& scene, const std::string& file) {
        eng::RenderWorld::Of(scene).Draw(device_);
        std::string error;
        if (device_.SavePng(file, &error)) return true;
        std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
        return false;
    }

private:
    eng::HeadlessRenderDevice device_;
};

// The output folder from argv[1] (false, after a usage line naming `args`, when there is none).
// No window and no sound card; whatever the scenes save goes beside the pictures, not into the
// player's save.
inline bool Start(int argc, char** argv, const char* args, std::string* out) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s %s\n", argv[0], args);
        return false;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    *out = argv[1];
    std::filesystem::create_directories(*out + "/save");
    SaveLoadSystem::SetDataDirectory(*out + "/save");
    return true;
}

}  // namespace shot_tool
