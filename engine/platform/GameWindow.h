#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/StdCompat.h"
#include "engine/render/SdlRenderDevice.h"

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

// The desktop window: resizable, high-DPI (drawn at the drawable's full pixel size), vsync,
// the 16:9 view letterboxed inside whatever shape the window has, fullscreen on request.
//
// Making a GPU renderer (loading the OpenGL driver, its first context and shaders) takes longer
// than a player should wait for the first picture, so the first frames are drawn in software
// into a plain window while the driver loads on a worker; then a GPU window is made at the same
// place and size, shown over the first, and the first window goes once the new one has shown a
// frame. Where software drawing cannot be had, or the GPU renderer cannot, one renderer serves.
class GameWindow {
public:
    struct Config {
        std::string title = "Castlewatch";
        int width = 1280, height = 720;
        bool fullscreen = false;
        bool vsync = true;
        // Whether a window nobody can see will do. SDL falls back to its offscreen or dummy
        // driver when there is no display; the game would then run unseen for ever, so Open
        // refuses those unless this is set or the user picked the driver (SDL_VIDEODRIVER).
        bool allowInvisible = false;
        // Art the first frame shows: drawn on a worker while the renderer is being made, at
        // the scale the window's size gives, so the first frame waits for neither in turn.
        std::vector<std::string> firstArt;
        // Whether the first frames may be drawn in software while the GPU renderer is made.
        bool softwareFirst = true;
        // The class desktops match the window to its menu entry by (StartupWMClass), and its
        // icon as an SVG document; empty: SDL's own.
        std::string windowClass;
        std::string_view iconSvg;
    };

    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Initialises SDL video, opens the window and its renderer; false with a reason.
    bool Open(const Config& config, std::string* error);
    void Close();

    SDL_Window* sdlWindow() const { return window_; }
    SdlRenderDevice& device() { return *device_; }
    bool vsync() const { return vsync_; }

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    // The window's size as the display server shows it (SDL's own idea where it cannot say).
    void ShownSize(int& w, int& h) const;
    // The size the window has when not full screen (kept for later while it is).
    void SetWindowedSize(int w, int h);
    // Waits for the display's refresh to present, or not (where the renderer can).
    void SetVsync(bool on);

    // Fits the 16:9 view into the drawable after a resize or a move to another screen;
    // tells Display and re-rasterizes the art when the scale changed.
    void UpdateView();
    // Once a display frame, before drawing: moves to the GPU renderer once its driver has
    // loaded; redraws the art at the new scale when a resize has settled.
    void Tick();
    void Present();
    // Whether frames are still drawn by the software renderer of the first frames.
    bool drawingFirstFrames() const { return firstFrames_; }
    // The SDL id of the window shown now: events of a window already given up are not ours.
    std::uint32_t windowId() const;
    // Where the 16:9 view sits in a drawable of w x h pixels: letterboxed, centred.
    struct View {
        int x, y, w, h;
    };
    static View FitView(int w, int h);

private:
    // Makes `window`'s renderer (GPU unless `software`) and its device; false if none.
    bool MakeDevice(SDL_Window* window, bool software);
    void UseRenderer(SDL_Renderer* renderer);
    // Resizable, high-DPI, full screen when it is: what every window of the game is made with.
    std::uint32_t WindowFlags() const;
    // Makes the GPU window in place of the first frames' window; on failure keeps drawing in
    // software.
    void MoveToGpu();
    // Gives `window` the icon drawn from config_.iconSvg, if there is one.
    void ShowIcon(SDL_Window* window);

    Config config_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool initedVideo_ = false;
    float lastScale_ = 0;
    std::uint64_t rescaleAt_ = 0;  // SDL ticks; 0: nothing pending
    // Full screen that the X server did not give (no window manager): a borderless window the
    // display's size instead, and the windowed place it came from.
    std::uint64_t checkFullscreenAt_ = 0;
    bool coverFullscreen_ = false;
    int windowedX_ = 0, windowedY_ = 0, windowedW_ = 0, windowedH_ = 0;
    void CoverDisplay();
    void LeaveCover();
    bool firstFrames_ = false;  // drawing in software until the GPU window takes over
    JoiningThread gpuDriver_;   // loads the OpenGL driver once the first frame is shown
    std::atomic<bool> gpuDriverLoaded_ = false;
    // The first frames' window, kept (showing its last frame) until the GPU window has shown one.
    SDL_Window* retired_ = nullptr;
    std::unique_ptr<SdlRenderDevice> retiredDevice_;
    std::vector<std::uint32_t> icon_;  // kIconSize squared, ARGB; empty: none
    static constexpr int kIconSize = 64;
    static constexpr std::uint64_t kSettleMs = 250;
    static constexpr std::uint64_t kFullscreenCheckMs = 400;
};

}  // namespace eng
