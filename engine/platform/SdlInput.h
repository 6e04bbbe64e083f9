#pragma once
#include <SDL.h>

#include <bitset>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/platform/KeyBindings.h"

namespace eng {

// The one place SDL input becomes UI input. Mouse (left button) and every touch finger are
// pointers of their own, in view pixels (window points mapped through Display, so the
// letterbox bars and high-DPI are accounted for); keys and game-controller inputs become
// presses of the widgets their bindings name. Nothing here calls the game: it all lands in
// the InputQueue, which the scene's UI delivers at the start of the next frame.
//
// Touches are read per finger; touch-to-mouse emulation is switched off (it follows only the
// first finger and would press a second time), and mouse events that SDL made from touches
// are dropped in any case.
class SdlInput {
public:
    explicit SdlInput(const KeyBindings& bindings) : bindings_(bindings) {}
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Sets the touch hints, turns off text input, opens controllers already attached and
    // listens to PlatformEvents (events and focus). Call once the window exists.
    void Install();
    void Uninstall();

    // Converts one SDL event; true if it was input this class handles.
    bool Handle(const SDL_Event& e);
    // Window lost focus: every held pointer, key and pad input lets go (no clicks).
    void OnFocusLost();

    // Window size in points, for fingers of events whose window cannot be looked up (tests).
    void SetWindowSize(int w, int h) { windowW_ = w, windowH_ = h; }
    // Called for F1 (and H when no binding uses it): show or hide the controls overlay.
    void SetHelpToggle(std::function<void()> fn) { helpToggle_ = std::move(fn); }
    // Whether the controls overlay is up: then Escape, and the pad's B and Start, close it.
    // The pad's Back opens and closes it like F1.
    void SetHelpShown(std::function<bool()> fn) { helpShown_ = std::move(fn); }
    // The game's own: F1, H and the pad's Back show the running scene's controls overlay from
    // these bindings, and a pad plugged in or out is told in a notice strip.
    void UseDesktopOverlays();
    // Told when a pad is plugged in or unplugged, with its name.
    void SetPadNotice(std::function<void(const std::string& name, bool connected)> fn) {
        padNotice_ = std::move(fn);
    }

    // Axis travel (0..1) that presses a direction, and the lower one that lets it go again.
    static constexpr float kAxisPress = 0.5f;
    static constexpr float kAxisRelease = 0.35f;

    // The game's desktop input: loads the default bindings and the player's keybindings.json
    // from the settings folder (Storage::configPath(); one left in `dataDir`, where older
    // versions kept it, is moved there first), reads a gamecontrollerdb.txt there (SDL's
    // mapping lines, after SDL_GAMECONTROLLERCONFIG), installs the converter and the F1/H
    // overlay toggle on the running scene.
    static void InstallDesktop(const std::string& dataDir);
    static KeyBindings& DesktopBindings();
    // While set, every key and pad event goes to `fn` first, and is not turned into presses
    // when it returns true (a settings screen waiting for the new key of an action).
    using Capture = std::function<bool(const SDL_Event&)>;
    static void SetCapture(Capture fn);
    // Where the player's rebound keys are written.
    static std::string DesktopBindingsPath();
    static constexpr const char* kPadMappingsFileName = "gamecontrollerdb.txt";
    // Moves `dataDir`/keybindings.json to the settings folder unless one is there already;
    // says so in a line. False (and the old file left) when it cannot be moved.
    static bool MoveOldBindings(const std::string& dataDir, const std::string& configFile);

private:
    struct AxisState {
        SDL_JoystickID pad;
        int axis;
        int direction;  // -1, 0, +1
    };
    struct PadButton {
        SDL_JoystickID pad;
        int button;
    };
    Vec2 FingerToView(const SDL_TouchFingerEvent& f) const;
    void PushBindings(std::span<const int> ids, bool down);
    void HandleAxis(SDL_JoystickID pad, int axis, float value);
    void ReleasePad(SDL_JoystickID pad);

    const KeyBindings& bindings_;
    std::bitset<SDL_NUM_SCANCODES> heldKeys_;
    std::vector<PadButton> heldButtons_;
    std::vector<AxisState> axes_;
    std::vector<SDL_GameController*> controllers_;
    std::function<void()> helpToggle_;
    std::function<bool()> helpShown_;
    std::function<void(const std::string&, bool)> padNotice_;
    SDL_JoystickID lastPad_ = -1;  // the pad pressed last
    int windowW_ = 1280, windowH_ = 720;
    bool mouseDown_ = false;
    int eventListener_ = -1, focusListener_ = -1;
};

}  // namespace eng
