#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/NamedSceneSetup.h"
#include "apps/castlewatch/WindowIcon.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SdlLibrary.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/NamedScenes.h"
#include "engine/platform/Network.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Storage.h"
#include "game/menus/LoadingPanel.h"
#include "game/menus/LoadingScreen.h"
#include "game/profile/SaveLoadSystem.h"
#include "game/replay/LevelRecorder.h"
#include "game/services/HintBook.h"

int RunGame(const ParsedArgs& args) {
    const Verb& verb = FindVerb("");
    if (!args.positional.empty()) return UsageError(verb, "unexpected \"" + args.positional[0] + "\"");
    eng::AppOptions& options = eng::AppOptions::Current();
    std::string error;
    for (const auto& [name, value] : args.options)
        if (!eng::ApplyAppOption(name, value, options, error)) return UsageError(verb, error);
    if (options.seed) eng::Random::Seed(*options.seed);
    // The save and the key settings live in the data directory; without one nothing could be kept.
    if (!eng::Storage::Use(options.dataDir, error)) {
        std::fprintf(stderr, "castlewatch: %s\n", error.c_str());
        return kExitFailure;
    }
    SaveLoadSystem::SetDataDirectory(eng::Storage::dataPath());
    // Rendered clips are kept between runs: a start-up reads them instead of synthesizing.
    eng::SoundBank::SetSharedCacheDirectory(eng::Storage::AudioCachePath());
    eng::Settings& settings = eng::Settings::Current();
    settings.Load(eng::Storage::ConfigFile(eng::Settings::kFileName));
    // No ad network on the desktop: the game plays as when none can be reached (no banner, no
    // interstitial, no video offers) unless the player asks for the stand-in.
    eng::Network::SetInterfaceSource(eng::Network::OnlyWhen(
        [] { return eng::AppOptions::Current().ads || eng::Settings::Current().values().ads; }));
    RegisterNamedScenes();
    // The game starts at the loading screen (scene 0); --scene opens any named scene instead.
    const std::string& scene = options.scene;
    if (!scene.empty() && !eng::NamedScenes::Has(scene)) {
        return UsageError(verb,
                          "no scene named \"" + scene + "\" (castlewatch screenshot --list names them)");
    }

    eng::GameWindow window;
    eng::GameWindow::Config config;
    // The command line wins over the settings for this run; neither is written back.
    const eng::Settings::Values& wanted = settings.values();
    config.width = options.sizeGiven ? options.width : wanted.width;
    config.height = options.sizeGiven ? options.height : wanted.height;
    config.fullscreen = options.windowMode == eng::AppOptions::WindowMode::kDefault
                            ? wanted.fullscreen
                            : options.windowMode == eng::AppOptions::WindowMode::kFullscreen;
    config.vsync = wanted.vsync;
#ifdef __EMSCRIPTEN__
    config.softwareFirst = false;  // WebGL is there at once: no software frames to bridge
#endif
    if (scene.empty()) config.firstArt = LoadingPanel::ArtPaths();
    config.windowClass = kWindowClass;
    config.iconSvg = kWindowIconSvg;
    if (!window.Open(config, &error)) {
        std::fprintf(stderr, "castlewatch: %s\n", error.c_str());
        return kExitFailure;
    }
    eng::SdlInput::InstallDesktop(eng::Storage::dataPath());
    HintBook::SetKeeping(true);
    const int settingsListener = settings.AddListener([&window](const auto& before, const auto& now) {
        if (now.fullscreen != before.fullscreen) window.SetFullscreen(now.fullscreen);
        if (now.width != before.width || now.height != before.height)
            window.SetWindowedSize(now.width, now.height);
        if (now.vsync != before.vsync) window.SetVsync(now.vsync);
    });
    // The sound device opens once the first frame is shown (below); focus may change before.
    bool focused = true;
    const int focusListener = eng::PlatformEvents::AddFocusListener([&focused](bool now) {
        focused = now;
        if (eng::AudioDevice* device = eng::AudioDevice::CurrentIfOpen()) device->SetPaused(!now);
    });
    if (scene.empty()) {
        eng::SceneManager::Get().LoadScene(0);
    } else {
        // Past the loading screen, but the game as it starts from there: a new player's save,
        // and every scene there for what the first one leads to.
        LoadingScreen::MakeSureOfSave();
        eng::NamedScenes::Start(scene);
    }
    // Every level played is recorded; `castlewatch replay FILE` plays one back.
    LevelRecorder recorder(eng::Storage::dataPath() + "/replays");
    eng::MainLoop loop(window);
    const bool traceStartup = std::getenv("CW_TRACE_STARTUP") != nullptr;
    int displayFrames = 0;
    loop.SetFrameRunner([&recorder, &displayFrames, &focused, traceStartup](int due) {
        // The second display frame begins: the first is on screen.
        if (++displayFrames == 2) {
            // CW_TRACE_STARTUP set: a line for scripts/startup-bench to time the start by.
            if (traceStartup) {
                std::fputs("first frame shown\n", stderr);
                std::fflush(stderr);
            }
            // The sound device opens now, behind the loading screen, which plays nothing: the
            // first frame does not wait for it.
            eng::AudioDevice::Current().SetPaused(!focused);
            // Every clip is made ready now too, so neither the kingdom's music nor a battle's
            // first effect stalls a frame, and the first frame waits for none.
            eng::SoundBank::Shared().PrepareAll();
        }
        for (int i = 0; i < due && !eng::PlatformEvents::quitRequested(); ++i) {
            recorder.BeforeFrame();
            eng::Engine::Frame();
        }
    });
#ifdef __EMSCRIPTEN__
    loop.RunInBrowser();  // the page runs the frames; this never returns
#endif
    int rc = loop.Run(options.frames);
    eng::Log::Debug("frames: " + std::to_string(loop.presented()) + " shown, " +
                    std::to_string(loop.skipped()) + " unchanged and not sent");
    recorder.Finish();
    eng::SceneManager::Get().Reset();  // before the window: scene sprites hold its textures
    eng::PlatformEvents::RemoveListener(focusListener);
    settings.RemoveListener(settingsListener);
    eng::AudioDevice::Shutdown();
    window.Close();
    eng::SdlLibrary::Quit();
    return rc;
}
