#include "engine/platform/X11Geometry.h"

#include <dlfcn.h>

// The X11 part of SDL's window information; Xlib itself is opened at run time, as SDL does.
#define SDL_VIDEO_DRIVER_X11 1
#include <SDL_syswm.h>

namespace eng::X11Geometry {

bool ShownSize(SDL_Window* window, int& w, int& h) {
    if (!window) return false;
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    static const GetAttributes get = [] {
        void* lib = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        return lib ? reinterpret_cast<GetAttributes>(dlsym(lib, "XGetWindowAttributes")) : nullptr;
    }();
    // Declared apart from the rest of SDL, so not in its table: asked of the SDL already open.
    using GetInfo = SDL_bool (*)(SDL_Window*, SDL_SysWMinfo*);
    static const GetInfo info_of = [] {
        void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
        return sdl ? reinterpret_cast<GetInfo>(dlsym(sdl, "SDL_GetWindowWMInfo")) : nullptr;
    }();
    if (!get || !info_of) return false;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!info_of(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XWindowAttributes a;
    if (!get(info.info.x11.display, info.info.x11.window, &a)) return false;
    w = a.width, h = a.height;
    return true;
}

}  // namespace eng::X11Geometry
