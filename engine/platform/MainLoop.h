#pragma once
#include <functional>

#include "engine/platform/FrameClock.h"
#include "engine/render/FrameRecorder.h"

union SDL_Event;

namespace eng {

class GameWindow;
class RenderDevice;

// The desktop loop: events, as many fixed logic frames (Engine::Frame) as real time asks for,
// then one drawing of the active scene per display refresh. A frame that would show what is
// on screen already is not sent: the loop then sleeps until an event or the next logic frame,
// so a paused game or a still panel costs next to nothing. A minimized or hidden window runs
// no frames at all and waits for events.
class MainLoop {
public:
    explicit MainLoop(GameWindow& window) : window_(window) {}

    // Drawn after the scene each display frame (full-screen panels, debug text).
    void SetOverlay(std::function<void(RenderDevice&)> fn) { overlay_ = std::move(fn); }

    // Runs the logic frames of one display frame, given how many real time asks for.
    // Unset: that many Engine::Frame calls. A runner may run fewer (a paused replay) or more
    // (a fast one), or do its own work between frames.
    using FrameRunner = std::function<void(int due)>;
    void SetFrameRunner(FrameRunner fn) { runner_ = std::move(fn); }

    // Runs until the window closes or PlatformEvents::RequestQuit; `maxDisplayFrames` > 0
    // stops after that many display frames. Returns the process exit code.
    int Run(int maxDisplayFrames = 0);

    // Frames sent to the window and frames found unchanged and not sent (tests, scripts).
    long presented() const { return presented_; }
    long skipped() const { return skipped_; }

    // The browser build's loop: the same display frame, run from the browser's frame callback
    // instead of a loop that would never hand the page back. Does not return; the callers'
    // locals stay alive for the frames (MainLoopWeb.cpp).
    [[noreturn]] void RunInBrowser();

private:
    // Handles window keys (F11, Alt+Enter) and window events; false when the event is eaten.
    bool HandleWindowEvent(const SDL_Event& e);
    // One display frame of RunInBrowser.
    static void BrowserFrame(void* loop);

    GameWindow& window_;
    FrameClock clock_;
    std::function<void(RenderDevice&)> overlay_;
    FrameRunner runner_;
    bool minimized_ = false;
    bool hidden_ = false;
    bool first_ = true;
    FrameRecorder recorder_;
    long presented_ = 0, skipped_ = 0;
};

}  // namespace eng
