#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/SdlRenderDevice.h"

struct SDL_Window;

namespace eng {

// The desktop window: resizable, high-DPI (drawn at the drawable's full pixel size), vsync,
// the 16:9 view letterboxed inside whatever shape the window has, fullscreen on request.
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

    // Fits the 16:9 view into the drawable after a resize or a move to another screen;
    // tells Display and re-rasterizes the art when the scale changed.
    void UpdateView();
    // Once a display frame: redraws the art at the new scale when a resize has settled.
    void Tick();
    void Present();
    // Where the 16:9 view sits in a drawable of w x h pixels: letterboxed, centred.
    struct View {
        int x, y, w, h;
    };
    static View FitView(int w, int h);

private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderDevice> device_;
    bool fullscreen_ = false;
    bool vsync_ = false;
    bool initedVideo_ = false;
    float lastScale_ = 0;
    std::uint64_t rescaleAt_ = 0;  // SDL ticks; 0: nothing pending
    static constexpr std::uint64_t kSettleMs = 250;
};

}  // namespace eng
