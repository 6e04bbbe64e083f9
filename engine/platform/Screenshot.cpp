/*
 * Renders one named scene to a PNG without a window, by pointing the engine's shared view, sprite
 * store, clock and random generator at a temporary software device. The scene is loaded, set up,
 * played and drawn in that order, and a failure after loading still goes through the same
 * clean-up.
 */
#include "engine/platform/Screenshot.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SafeFile.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SdlLibrary.h"
#include "engine/platform/NamedScenes.h"
#include "engine/render/Display.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteStore.h"
#include "engine/time/Time.h"

namespace eng {

bool TakeScreenshot(const ScreenshotRequest& request, std::string& error) {
    // Checked before any shared state is touched, so an unknown name leaves the engine as it was.
    if (!NamedScenes::Has(request.scene)) {
        error = "no scene named \"" + request.scene + "\"";
        return false;
    }
    HeadlessRenderDevice device(request.width, request.height);
    if (!device.ok()) {
        std::string why;
        error = SdlLibrary::Get(&why) ? "cannot make a software renderer" : why;
        return false;
    }
    Display::SetView(request.width, request.height);
    SpriteStore& store = SpriteStore::Main();
    store.SetDevice(&device, request.height / Display::kReferenceHeight);
    // Clock and seed are set before the scene is built, so its construction already draws from the
    // requested seed.
    Time::Reset();
    Random::Seed(request.seed);
    NamedScenes::Load(request.scene);
    // Load only asks for the scene; this frame makes it live, which RunSetup needs.
    Engine::RunFrames(1);
    bool ok = NamedScenes::RunSetup(request.scene, error);
    if (ok && request.seconds > 0) Engine::RunSeconds(request.seconds);
    if (!ok) {
        error = request.scene + ": " + error;
    } else if (Scene* s = Engine::scene()) {
        RenderWorld::Of(*s).Draw(device);
        std::string png;
        // Whole or not at all, and never into a device, pipe or directory.
        if (!device.EncodePng(png, &error)) {
            ok = false;
            error = "cannot encode " + request.file + ": " + error;
        } else {
            ok = SafeFile::Write(request.file, png, error);
            if (!ok) error = "cannot write " + error;
        }
    } else {
        error = "the scene did not load";
        ok = false;
    }
    // Scene first (its sprites hold textures of this device), then the device goes.
    SceneManager::Get().Reset();
    // The device is a local, so the store must let go of it before this function returns.
    store.SetDevice(nullptr, 1);
    return ok;
}

}  // namespace eng
