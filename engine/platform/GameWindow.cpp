#include "engine/platform/GameWindow.h"

#include <SDL.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/X11Geometry.h"
#include "engine/render/Display.h"
#include "engine/render/SpriteStore.h"
#include "engine/render/SvgDocument.h"
#ifndef __EMSCRIPTEN__
#include "engine/render/SvgLibrary.h"
#endif
#include "engine/ui/TtfLibrary.h"

namespace eng {

namespace {

// Mesa's OpenGL for X11, opened the way SDL's renderer and Mesa's own loader open it, so that
// their calls find it loaded: otherwise loading it (the driver brings LLVM along) is the most
// of making the renderer. Every Mesa driver name on a Debian system is one file, so the
// software one stands for all. Whatever is not there is skipped, and loaded later as before.
void PreloadOpenGl() {
#ifndef __EMSCRIPTEN__  // the browser's WebGL needs no loading
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!display || !*display || (driver && *driver && std::strcmp(driver, "x11") != 0)) return;
    if (!dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL)) return;
    void* glx = dlopen("libGLX_mesa.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!glx) return;
    std::string drivers;
    if (const char* path = std::getenv("LIBGL_DRIVERS_PATH"); path && *path) {
        drivers = path;
        drivers = drivers.substr(0, drivers.find(':'));
    } else {
        char origin[4096] = {};
        if (dlinfo(glx, RTLD_DI_ORIGIN, origin) != 0) return;
        drivers = std::string(origin) + "/dri";
    }
    dlopen((drivers + "/swrast_dri.so").c_str(), RTLD_NOW | RTLD_GLOBAL);
#endif
}

}  // namespace

GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open(const Config& config, std::string* error) {
    // The first frame's art is drawn on a worker while SDL loads and the window and its
    // renderer are made, at the scale the window's size will give (full screen: once SDL
    // can say the desktop's size).
    const auto prefetch = [&config](int w, int h) {
        if (!config.firstArt.empty() && w > 0 && h > 0)
            SpriteStore::Main().Prefetch(config.firstArt, FitView(w, h).h / Display::kReferenceHeight);
    };
    if (!config.fullscreen) prefetch(config.width, config.height);
    std::string why;
    if (!SdlLibrary::Get(&why)) {
        if (error) *error = "cannot start video: " + why;
        return false;
    }
    config_ = config;
    // Without XDG_RUNTIME_DIR no Wayland display can be reached unless WAYLAND_DISPLAY is a
    // whole path, and trying prints the client library's own line; leave Wayland out then.
    // A default, so SDL_VIDEODRIVER still decides.
#ifndef __EMSCRIPTEN__  // a page has its one canvas
    const char* runtime = Sdl().SDL_getenv("XDG_RUNTIME_DIR");
    const char* wayland = Sdl().SDL_getenv("WAYLAND_DISPLAY");
    if (!(runtime && *runtime) && !(wayland && wayland[0] == '/'))
        Sdl().SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy", SDL_HINT_DEFAULT);
    // The game reads keys, never typed text, so the compose table Xlib parses for text input
    // (half a megabyte in UTF-8 locales, a good part of starting SDL's video) is of no use.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
#endif
    // SDL names the window after the running program (castlewatch-game) unless told; the
    // user's own choice still wins.
    if (!config.windowClass.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", config.windowClass.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", config.windowClass.c_str(), 0);
    }
    // The art and text libraries the first frame needs are opened on a worker while SDL starts
    // its video. Without software first frames the OpenGL driver is needed at once: it goes
    // first.
    icon_.clear();
    JoiningThread libraries([this, softwareFirst = config.softwareFirst, svg = config.iconSvg] {
        if (!softwareFirst) PreloadOpenGl();
#ifndef __EMSCRIPTEN__  // linked in there
        SvgLibrary::Preload();
#endif
        TtfLibrary::Get();
        if (svg.empty()) return;
        std::string why;
        auto doc = SvgDocument::Parse(svg, &why);
        if (!doc || !doc->Rasterize(kIconSize, kIconSize, icon_, &why)) {
            icon_.clear();
            Log::Debug("window icon: " + why);
        }
    });
    if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start video: ") + Sdl().SDL_GetError();
        return false;
    }
    initedVideo_ = true;
    const char* driver = Sdl().SDL_GetCurrentVideoDriver();
    const char* asked = Sdl().SDL_getenv("SDL_VIDEODRIVER");
    if (!config.allowInvisible && !(asked && *asked) && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        if (error)
            *error = std::string(
                         "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set, "
                         "and SDL fell back to its \"") +
                     driver + "\" driver); set SDL_VIDEODRIVER to insist, or use a headless verb";
        Close();
        return false;
    }
    if (config.fullscreen) {
        SDL_DisplayMode desktop;
        if (Sdl().SDL_GetDesktopDisplayMode(0, &desktop) == 0)
            prefetch(desktop.w, desktop.h);
        else
            prefetch(config.width, config.height);
    }
    fullscreen_ = config.fullscreen;
    const Uint32 flags = WindowFlags();
    // Software first frames draw straight into the window's own pixels: SDL would otherwise
    // put them through a GPU texture, making the very renderer they are there to wait for.
    if (config.softwareFirst) {
        Sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_ = Sdl().SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         config.width, config.height, flags | SDL_WINDOW_HIDDEN);
        if (window_ && MakeDevice(window_, true)) {
            firstFrames_ = true;
            Sdl().SDL_ShowWindow(window_);
        } else if (window_) {
            Sdl().SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
    }
    if (!window_) {
        // Made for OpenGL from the start: a plain window is made again, from scratch, when the
        // OpenGL renderer is created on it. Where OpenGL cannot be had, a plain one will do.
        window_ = Sdl().SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         config.width, config.height, flags | SDL_WINDOW_OPENGL);
        if (!window_)
            window_ = Sdl().SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
        if (!window_) {
            if (error) *error = std::string("cannot open a window: ") + Sdl().SDL_GetError();
            Close();
            return false;
        }
        if (!MakeDevice(window_, false)) {
            if (error) *error = std::string("cannot draw in the window: ") + Sdl().SDL_GetError();
            Close();
            return false;
        }
    }
    Sdl().SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    libraries.join();
    ShowIcon(window_);
    UpdateView();
    return true;
}

void GameWindow::ShowIcon(SDL_Window* window) {
    if (icon_.empty()) return;
    SDL_Surface* icon = Sdl().SDL_CreateRGBSurfaceWithFormatFrom(icon_.data(), kIconSize, kIconSize, 32,
                                                                 kIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!icon) return;
    Sdl().SDL_SetWindowIcon(window, icon);
    Sdl().SDL_FreeSurface(icon);
}

bool GameWindow::MakeDevice(SDL_Window* window, bool software) {
    SDL_Renderer* r = nullptr;
    const Uint32 vsync = config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (software) {
        r = Sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        r = Sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!r) r = Sdl().SDL_CreateRenderer(window, -1, vsync);
        if (!r) r = Sdl().SDL_CreateRenderer(window, -1, 0);
    }
    if (!r) return false;
    UseRenderer(r);
    return true;
}

void GameWindow::UseRenderer(SDL_Renderer* r) {
    SDL_RendererInfo info;
    if (Sdl().SDL_GetRendererInfo(r, &info) == 0) {
        // The software renderer says it waits for vsync, but copying to the window never does.
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
        Log::Debug(std::string("renderer: ") + info.name + (vsync_ ? ", vsync" : ", no vsync"));
    }
    device_ = std::make_unique<SdlRenderDevice>(r, true);
}

void GameWindow::MoveToGpu() {
    firstFrames_ = false;
    int x = 0, y = 0, w = 0, h = 0;
    Sdl().SDL_GetWindowPosition(window_, &x, &y);
    Sdl().SDL_GetWindowSize(window_, &w, &h);
    const bool focused = (Sdl().SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    SDL_Window* next = Sdl().SDL_CreateWindow(config_.title.c_str(), x, y, w, h,
                                              WindowFlags() | SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* r =
        next ? Sdl().SDL_CreateRenderer(
                   next, -1, SDL_RENDERER_ACCELERATED | (config_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0))
             : nullptr;
    if (!r) {
        Log::Debug(std::string("renderer: software for good: ") + Sdl().SDL_GetError());
        if (next) Sdl().SDL_DestroyWindow(next);
        return;
    }
    retired_ = window_;
    retiredDevice_ = std::move(device_);
    window_ = next;
    UseRenderer(r);
    Sdl().SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
    ShowIcon(window_);
    // Shown over the first window, which keeps showing its last frame until this one has
    // drawn its own.
    Sdl().SDL_ShowWindow(window_);
    if (focused) Sdl().SDL_RaiseWindow(window_);
    UpdateView();  // the art is made again on the new renderer
}

std::uint32_t GameWindow::WindowFlags() const {
    return SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
           (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::uint32_t GameWindow::windowId() const { return window_ ? Sdl().SDL_GetWindowID(window_) : 0; }

void GameWindow::Close() {
    gpuDriver_ = {};
    if (device_) {
        if (SpriteStore::Main().device() == device_.get()) SpriteStore::Main().SetDevice(nullptr, 1);
        device_.reset();
    }
    retiredDevice_.reset();
    if (retired_) Sdl().SDL_DestroyWindow(retired_);
    retired_ = nullptr;
    if (window_) Sdl().SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (initedVideo_) Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    initedVideo_ = false;
    firstFrames_ = false;
    gpuDriverLoaded_ = false;
    lastScale_ = 0;
    rescaleAt_ = 0;
}

void GameWindow::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (on) {
        Sdl().SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        Sdl().SDL_GetWindowSize(window_, &windowedW_, &windowedH_);
    }
    if (!on && coverFullscreen_) {
        LeaveCover();
    } else if (Sdl().SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
        fullscreen_ = on;
        // Whether the server really made it so is known once it has answered.
        if (on) checkFullscreenAt_ = Sdl().SDL_GetTicks64() + kFullscreenCheckMs;
    }
    UpdateView();
}

void GameWindow::ShownSize(int& w, int& h) const {
    if (!X11Geometry::ShownSize(window_, w, h)) Sdl().SDL_GetWindowSize(window_, &w, &h);
}

void GameWindow::CoverDisplay() {
    SDL_Rect b;
    if (Sdl().SDL_GetDisplayBounds(std::max(0, Sdl().SDL_GetWindowDisplayIndex(window_)), &b) != 0) return;
    Log::Debug("window: full screen not given by the display server; covering the display instead");
    Sdl().SDL_SetWindowFullscreen(window_, 0);
    Sdl().SDL_SetWindowBordered(window_, SDL_FALSE);
    Sdl().SDL_SetWindowPosition(window_, b.x, b.y);
    Sdl().SDL_SetWindowSize(window_, b.w, b.h);
    coverFullscreen_ = true;
    UpdateView();
}

void GameWindow::LeaveCover() {
    Sdl().SDL_SetWindowBordered(window_, SDL_TRUE);
    Sdl().SDL_SetWindowSize(window_, windowedW_, windowedH_);
    Sdl().SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    coverFullscreen_ = false;
    fullscreen_ = false;
}

void GameWindow::SetWindowedSize(int w, int h) {
    config_.width = w, config_.height = h;
    if (!window_) return;
    Sdl().SDL_SetWindowSize(window_, w, h);
    UpdateView();
}

void GameWindow::SetVsync(bool on) {
    config_.vsync = on;
    if (!device_ || firstFrames_) return;  // the GPU window is made with the new choice
    Sdl().SDL_RenderSetVSync(device_->renderer(), on ? 1 : 0);
    SDL_RendererInfo info;
    if (Sdl().SDL_GetRendererInfo(device_->renderer(), &info) == 0)
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
}

GameWindow::View GameWindow::FitView(int w, int h) {
    // Largest 16:9 box that fits, centred; the rest stays as bars.
    int vw = w, vh = static_cast<int>(std::lround(w * 9.0 / 16.0));
    if (vh > h) {
        vh = h;
        vw = static_cast<int>(std::lround(h * 16.0 / 9.0));
    }
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

void GameWindow::UpdateView() {
    if (!device_) return;
    int dw = 0, dh = 0, ww = 0, wh = 0;
    Sdl().SDL_GetRendererOutputSize(device_->renderer(), &dw, &dh);
    Sdl().SDL_GetWindowSize(window_, &ww, &wh);
    if (dw <= 0 || dh <= 0) return;
    const auto [vx, vy, vw, vh] = FitView(dw, dh);
    device_->SetViewport(vx, vy, vw, vh);
    float ratio = ww > 0 ? static_cast<float>(dw) / ww : 1;
    Display::SetView(vw, vh, {static_cast<float>(vx), static_cast<float>(vy)}, ratio);
    float scale = vh / Display::kReferenceHeight;
    if (SpriteStore::Main().device() != device_.get()) {
        SpriteStore::Main().SetDevice(device_.get(), scale);
        lastScale_ = scale;
    } else if (std::fabs(scale - lastScale_) > 1e-4f) {
        // Sizes are in reference pixels, so old textures still draw at the right size (a little
        // soft) while a resize drags on; the art is redrawn once the window has settled.
        rescaleAt_ = Sdl().SDL_GetTicks64() + kSettleMs;
    }
}

void GameWindow::Tick() {
    if (firstFrames_ && gpuDriverLoaded_) {
        gpuDriver_ = {};
        MoveToGpu();
    }
    if (checkFullscreenAt_ && Sdl().SDL_GetTicks64() >= checkFullscreenAt_) {
        checkFullscreenAt_ = 0;
        int w = 0, h = 0;
        SDL_Rect b;
        if (fullscreen_ && X11Geometry::ShownSize(window_, w, h) &&
            Sdl().SDL_GetDisplayBounds(std::max(0, Sdl().SDL_GetWindowDisplayIndex(window_)), &b) == 0 &&
            (w < b.w || h < b.h))
            CoverDisplay();
    }
    if (!rescaleAt_ || Sdl().SDL_GetTicks64() < rescaleAt_) return;
    rescaleAt_ = 0;
    float scale = Display::height() / Display::kReferenceHeight;
    if (std::fabs(scale - lastScale_) > 1e-4f) {
        SpriteStore::Main().SetDevice(device_.get(), scale);
        lastScale_ = scale;
    }
}

void GameWindow::Present() {
    if (!device_) return;
    Sdl().SDL_RenderPresent(device_->renderer());
    if (retired_) {
        retiredDevice_.reset();
        Sdl().SDL_DestroyWindow(retired_);
        retired_ = nullptr;
    }
    // The first frame is out: the OpenGL driver loads behind the frames that follow, and the
    // art shown so far is drawn again for the GPU renderer meanwhile.
    if (firstFrames_ && !gpuDriver_.joinable()) {
        SpriteStore::Main().PrefetchLoaded(SpriteStore::Main().scale());
        gpuDriver_ = JoiningThread([this] {
            PreloadOpenGl();
            gpuDriverLoaded_ = true;
        });
    }
}

}  // namespace eng
