/*
 * Plays a recorded level in a window, with keys to pause, step, change speed and show help. Key
 * events change a small control state; on each turn the main loop asks that state how many logic
 * frames to run, steps the level that often, and then draws a status line over it. When the level
 * finishes, its state hash is compared once with the recorded one, and a difference becomes the
 * exit code. The level, the overlay and the loop live in an inner block, so they are gone before
 * sound, window and SDL are shut down.
 */
#include <SDL.h>

#include <cstdio>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/WindowIcon.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SdlLibrary.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HelpOverlay.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/bot/LevelRun.h"
#include "game/replay/ReplayFile.h"

namespace {

// What the keys have asked of the replay.
struct Control {
    bool paused = false;
    // Multiplies the frames that real time asks for; the keys set it to 1, 2 or 4.
    int speed = 1;
    int steps = 0;  // frames to step on while paused
    bool help = false;

    // Logic frames to run now, given the frames real time asks for.
    int Take(int due) {
        // With 2 frames due at speed 4 this gives 8. The logic runs more often rather than with
        // longer steps, so the recorded frames are still played one by one.
        if (!paused) return due * speed;
        const int n = steps;
        // Cleared as it is handed out, so each press steps one frame once; two presses between
        // calls give 2 now and 0 next time.
        steps = 0;
        return n;
    }
    void Key(SDL_Keycode k) {
        switch (k) {
            case SDLK_SPACE:
                paused = !paused;
                break;
            case SDLK_PERIOD:
            case SDLK_KP_PERIOD:
                // Stepping also pauses, so the key works from normal play without pressing Space
                // first.
                paused = true;
                ++steps;
                break;
            case SDLK_1:
            case SDLK_KP_1:
                speed = 1;
                break;
            case SDLK_2:
            case SDLK_KP_2:
                speed = 2;
                break;
            case SDLK_4:
            case SDLK_KP_4:
                speed = 4;
                break;
            case SDLK_F1:
            case SDLK_h:
                help = !help;
                break;
            case SDLK_ESCAPE:
                eng::PlatformEvents::RequestQuit();
                break;
            default:
                break;
        }
    }
};

// The replay's own screen: a status line and the key list. It lives in a scene of its own,
// drawn over the level, so it never takes the recorded taps or changes the level's widgets.
class ReplayScreen {
public:
    ReplayScreen() : scene_(-1, "Replay") {
        eng::Canvas& canvas = eng::CreateCanvas(scene_, "Replay status", 29000);
        // Under the wave banner, clear of the buttons.
        eng::Image& band = eng::CreateImage(canvas.gameObject(), "Status band",
                                            {{0.5f, 1}, {0, -200}, {1100, 56}}, {0, 0, 0, 0.45f});
        // Keeps the band from catching taps.
        band.SetRaycastTarget(false);
        status_ = &eng::CreateText(band.gameObject(), "Status", {{0.5f, 0.5f}, {}, {1080, 50}}, "", 30,
                                   eng::TextAnchor::MiddleCenter, {1, 1, 1, 0.95f});
        help_ = &eng::HelpOverlay::Build(scene_, eng::HelpOverlay::ReplayLines());
        // Begun only after the band, the text and the help overlay have been built.
        scene_.Begin();
    }
    void Update(const std::string& status, bool help) {
        // Called on every draw, so the text and the overlay are touched only when something has
        // changed.
        if (status != status_->text()) status_->SetText(status);
        if (help != help_->shown()) help ? help_->Show() : help_->Hide();
    }
    void Draw(eng::RenderDevice& dev) {
        scene_.GetSystem<eng::UiSystem>().Draw(dev, eng::UiSystem::Layer::Screen);
    }

private:
    eng::Scene scene_;
    // This pointer and the next refer to widgets built in scene_ and don't own them.
    eng::Text* status_ = nullptr;
    eng::HelpOverlay* help_ = nullptr;
};

// Gives for example "Replay of level 12   frame 340 / 900   2x   F1: keys". Once the level has
// finished, the result takes the place of the speed or "paused".
std::string Status(const ReplayFile& file, const Control& c, int frames, bool finished, bool same) {
    std::string s = "Replay of level " + std::to_string(file.level) + "   frame " + std::to_string(frames) +
                    " / " + std::to_string(file.frames) + "   ";
    if (finished)
        s += same ? "finished: played out as recorded" : "finished: came out differently";
    else
        s += c.paused ? "paused" : std::to_string(c.speed) + "x";
    return s + "   F1: keys";
}

}  // namespace

int RunReplayWindow(const ReplayFile& file) {
    std::string error;
    // Rendered clips are shared with the game's data directory when there is one.
    if (eng::Storage::Use(eng::AppOptions::Current().dataDir, error))
        eng::SoundBank::SetSharedCacheDirectory(eng::Storage::AudioCachePath());

    eng::GameWindow window;
    eng::GameWindow::Config config;
    config.width = eng::AppOptions::Current().width;
    config.height = eng::AppOptions::Current().height;
    config.windowClass = kWindowClass;
    config.iconSvg = kWindowIconSvg;
    if (!window.Open(config, &error)) {
        std::fprintf(stderr, "castlewatch replay: %s\n", error.c_str());
        return kExitFailure;
    }
    eng::AudioDevice::Current();
    eng::SoundBank::Shared().PrepareAll();

    int rc = kExitOk;
    {
        LevelRun::Options o;
        o.replay = &file;
        LevelRun run(o);
        Control control;
        ReplayScreen screen;
        int frames = 1;  // the level run has played its first frame
        bool finished = false, same = false;
        // Key repeats are dropped, so holding the period key steps one frame, not a stream of
        // them. The listener refers to control and is removed before that goes out of scope.
        const int keys = eng::PlatformEvents::AddEventListener([&control](const SDL_Event& e) {
            if (e.type == SDL_KEYDOWN && !e.key.repeat) control.Key(e.key.keysym.sym);
        });
        eng::MainLoop loop(window);
        loop.SetFrameRunner([&](int due) {
            // Checked before every step, so a batch stops at the level's end: if 8 frames are
            // asked for and the third finishes it, frames grows by 3.
            for (int n = control.Take(due); n > 0 && !run.Finished(); --n, ++frames) run.Step();
            // The flag lets this happen once, on the turn in which the level ends; later turns
            // keep the stored result and print nothing more.
            if (!finished && run.Finished()) {
                finished = true;
                same = run.StateHash() == file.stateHash;
                std::printf("%s\n", run.Current().ToJson().c_str());
                std::fflush(stdout);
            }
            eng::AudioDevice::Current().SetPaused(control.paused || finished);
        });
        loop.SetOverlay([&](eng::RenderDevice& dev) {
            screen.Update(Status(file, control, frames, finished, same), control.help);
            screen.Draw(dev);
        });
        loop.Run(eng::AppOptions::Current().frames);
        eng::PlatformEvents::RemoveListener(keys);
        // Closing the window before the end is not a failure, since there is no final hash to
        // compare yet.
        if (finished && !same) {
            std::fprintf(stderr, "castlewatch replay: the level came out differently from the recording\n");
            rc = kExitFailure;
        }
    }
    eng::AudioDevice::Shutdown();
    window.Close();
    eng::SdlLibrary::Quit();
    return rc;
}
