#include "engine/platform/MainLoop.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SdlLibrary.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/RenderWorld.h"

namespace eng {

bool MainLoop::HandleWindowEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            PlatformEvents::RequestQuit();
            return false;
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            bool altEnter = (k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER) &&
                            (k.mod & KMOD_ALT);
            if (k.scancode == SDL_SCANCODE_F11 || altEnter) {
                if (!e.key.repeat) window_.ToggleFullscreen();
                return false;
            }
            // Ctrl+Q is closing the window, from any screen.
            if (k.scancode == SDL_SCANCODE_Q && (k.mod & KMOD_CTRL) && !(k.mod & (KMOD_ALT | KMOD_SHIFT))) {
                PlatformEvents::RequestQuit();
                return false;
            }
            return true;
        }
        case SDL_WINDOWEVENT:
            // The first frames' window, given up for the GPU one, still reports losing focus
            // as it goes: that is not the player leaving the game.
            if (e.window.windowID != window_.windowId()) return false;
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    window_.UpdateView();
                    recorder_.Invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    recorder_.Invalidate();
                    break;
                case SDL_WINDOWEVENT_HIDDEN:
                    hidden_ = true;
                    break;
                case SDL_WINDOWEVENT_SHOWN:
                    hidden_ = false;
                    recorder_.Invalidate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    PlatformEvents::NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    PlatformEvents::NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    PlatformEvents::NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    minimized_ = false;
                    window_.UpdateView();
                    recorder_.Invalidate();
                    break;
                default:
                    break;
            }
            return true;  // input may care about enter/leave
        default:
            return true;
    }
}

int MainLoop::Run(int maxDisplayFrames) {
    PlatformEvents::ClearQuit();
    const Uint64 freq = Sdl().SDL_GetPerformanceFrequency();
    Uint64 last = Sdl().SDL_GetPerformanceCounter();
    int displayFrames = 0;
    const double frameSeconds = 1.0 / 60.0;
    while (!PlatformEvents::quitRequested()) {
        SDL_Event e;
        while (Sdl().SDL_PollEvent(&e))
            if (HandleWindowEvent(e)) PlatformEvents::DispatchEvent(e);
        if (PlatformEvents::quitRequested()) break;

        Uint64 now = Sdl().SDL_GetPerformanceCounter();
        const double real = static_cast<double>(now - last) / static_cast<double>(freq);
        last = now;
        // Nobody can see the game: nothing runs until the window comes back (a level has
        // paused on losing focus already), and the time away is not caught up.
        if ((minimized_ || hidden_) && !first_) {
            clock_.Reset();
            if (maxDisplayFrames > 0 && ++displayFrames >= maxDisplayFrames) break;
            Sdl().SDL_WaitEventTimeout(nullptr, 500);
            last = Sdl().SDL_GetPerformanceCounter();
            continue;
        }
        int frames = clock_.Advance(real);
        // The first picture shows the scene that was asked for, not the empty screen before it.
        if (first_ && frames == 0) frames = 1;
        first_ = false;
        if (runner_)
            runner_(frames);
        else
            for (int i = 0; i < frames && !PlatformEvents::quitRequested(); ++i) Engine::Frame();

        window_.Tick();
        SdlRenderDevice& dev = window_.device();
        if (recorder_.target() != &dev) recorder_.SetTarget(&dev);
        recorder_.Begin();
        if (Scene* s = Engine::scene())
            RenderWorld::Of(*s).Draw(recorder_);
        else
            recorder_.Clear(Color::Black());
        if (overlay_) overlay_(recorder_);
        bool shown = false;
        if (recorder_.changed() || window_.drawingFirstFrames()) {
            recorder_.Replay();
            window_.Present();
            ++presented_;
            shown = true;
        } else {
            ++skipped_;
        }
        if (maxDisplayFrames > 0 && ++displayFrames >= maxDisplayFrames) break;
        // Unless a vsync'd present paced the loop, sleep out the rest of the frame; an event
        // ends the sleep at once, so a key still changes the next frame.
        if (!shown || !window_.vsync()) {
            const double spent =
                static_cast<double>(Sdl().SDL_GetPerformanceCounter() - now) / static_cast<double>(freq);
            const double left = frameSeconds * (1.0 - clock_.leftover()) - spent;
            // Rounded up: waking a hair early would make a pass with no frame to run.
            if (left > 0) Sdl().SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left * 1000)));
        }
    }
    return 0;
}

}  // namespace eng
