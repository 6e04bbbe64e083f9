#include <SDL.h>
#include <emscripten.h>
#include <emscripten/stack.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SdlLibrary.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/RenderWorld.h"

namespace eng {

namespace {
Uint64 gLast = 0;
bool gFirst = true;
}  // namespace

void MainLoop::BrowserFrame(void* arg) {
    auto& loop = *static_cast<MainLoop*>(arg);
    SDL_Event e;
    while (Sdl().SDL_PollEvent(&e))
        if (loop.HandleWindowEvent(e)) PlatformEvents::DispatchEvent(e);

    const Uint64 now = Sdl().SDL_GetPerformanceCounter();
    const double real =
        static_cast<double>(now - gLast) / static_cast<double>(Sdl().SDL_GetPerformanceFrequency());
    gLast = now;
    int frames = loop.clock_.Advance(real);
    // The first picture shows the scene that was asked for, not the empty screen before it.
    if (gFirst && frames == 0) frames = 1;
    gFirst = false;
    if (loop.runner_)
        loop.runner_(frames);
    else
        for (int i = 0; i < frames; ++i) Engine::Frame();

    loop.window_.Tick();
    SdlRenderDevice& dev = loop.window_.device();
    if (Scene* s = Engine::scene())
        RenderWorld::Of(*s).Draw(dev);
    else
        dev.Clear(Color::Black());
    if (loop.overlay_) loop.overlay_(dev);
    loop.window_.Present();
    // A page is not closed by the game; it says so and stops drawing.
    if (PlatformEvents::quitRequested()) {
        emscripten_cancel_main_loop();
        EM_ASM({
            if (Module.cwGameQuit) Module.cwGameQuit();
        });
    }
}

void MainLoop::RunInBrowser() {
    PlatformEvents::ClearQuit();
    gLast = Sdl().SDL_GetPerformanceCounter();
    gFirst = true;
    // The call below does not return: it throws to the page, and the callers' locals (the
    // window, the scene's owners) stay where they are on the stack. On its way out the throw
    // moves the stack pointer back above them, though, so anything run later would write over
    // them; before the first frame the page puts it back below them, for good.
    EM_ASM(
        {
            var below = $0;
            Module.preMainLoop = function() {
                if (below) stackRestore(below);
                below = 0;
            };
        },
        emscripten_stack_get_current());
    // 0: at the display's rate (the browser's frame callback).
    emscripten_set_main_loop_arg(&MainLoop::BrowserFrame, this, 0, true);
    __builtin_unreachable();
}

}  // namespace eng
