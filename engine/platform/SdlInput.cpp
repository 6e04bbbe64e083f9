/*
 * Turns SDL events into pointer and binding events on the InputQueue. Events arrive through
 * PlatformEvents into Handle, which offers keys and pad input to the capture first, then filters
 * them against what is already held, so that one physical press gives one press. Losing focus or a
 * pad clears that held state without waiting for releases from SDL. The end of the code wires up
 * the game's single desktop instance: it loads the bindings, moves an old file if needed, and
 * connects the overlays before listening starts.
 */
#include "engine/platform/SdlInput.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SdlLibrary.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Storage.h"
#include "engine/render/Display.h"
#include "engine/ui/HelpOverlay.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/NoticeStrip.h"

namespace eng {

SdlInput::~SdlInput() { Uninstall(); }

void SdlInput::Install() {
    Sdl().SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    Sdl().SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    Sdl().SDL_StopTextInput();
    // The mappings file is read only when this call starts the controller subsystem, so a repeated
    // Install does not read it again.
    if (!Sdl().SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        if (Sdl().SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::Warning(std::string("Input: no game controller support: ") + Sdl().SDL_GetError());
        // SDL has read SDL_GAMECONTROLLERCONFIG; the player's own file of mappings comes after.
        const std::string mappings = Storage::ConfigFile(kPadMappingsFileName);
        if (!mappings.empty() && Storage::FileExists(mappings)) {
            // The 1 passed along with the stream below makes SDL close it, so it is not closed
            // here.
            SDL_RWops* rw = Sdl().SDL_RWFromFile(mappings.c_str(), "rb");
            if (!rw || Sdl().SDL_GameControllerAddMappingsFromRW(rw, 1) < 0)
                Log::Warning("Input: " + mappings + ": " + Sdl().SDL_GetError());
        }
    }
    // Pads attached before start-up also arrive as CONTROLLERDEVICEADDED once events are pumped.
    if (eventListener_ < 0)
        eventListener_ = PlatformEvents::AddEventListener([this](const SDL_Event& e) { Handle(e); });
    // The ids double as the installed flag: a second Install adds no second listener, which would
    // handle each event twice.
    if (focusListener_ < 0)
        focusListener_ = PlatformEvents::AddFocusListener([this](bool focused) {
            if (!focused) OnFocusLost();
        });
}

// The listeners capture this, so they must be gone before the object is. Resetting the ids and
// clearing the controllers makes a second call harmless, as when the destructor follows an
// explicit Uninstall.
void SdlInput::Uninstall() {
    if (eventListener_ >= 0) PlatformEvents::RemoveListener(eventListener_);
    if (focusListener_ >= 0) PlatformEvents::RemoveListener(focusListener_);
    eventListener_ = focusListener_ = -1;
    for (SDL_GameController* c : controllers_) Sdl().SDL_GameControllerClose(c);
    controllers_.clear();
}

// SDL gives finger positions as fractions of the window, so x 0.5 in a window 1280 wide is 640
// before Display maps it. When the window is not found, the size from SetWindowSize is used.
Vec2 SdlInput::FingerToView(const SDL_TouchFingerEvent& f) const {
    int w = windowW_, h = windowH_;
    if (SDL_Window* win = f.windowID ? Sdl().SDL_GetWindowFromID(f.windowID) : nullptr)
        Sdl().SDL_GetWindowSize(win, &w, &h);
    return Display::WindowToView({f.x * static_cast<float>(w), f.y * static_cast<float>(h)});
}

// Queues one event per bound id; an input without bindings queues nothing.
void SdlInput::PushBindings(std::span<const int> ids, bool down) {
    for (int id : ids) {
        InputEvent ev;
        ev.type = down ? InputEvent::Type::BindingDown : InputEvent::Type::BindingUp;
        ev.binding = id;
        InputQueue::Get().Push(ev);
    }
}

// Turns an axis into presses with a gap between the two thresholds, so a stick resting near one
// does not flicker. From rest, 0.6 presses, 0.4 keeps the press and 0.3 lets it go. A jump from
// 0.6 to -0.6 changes straight to the other direction, while -0.4 only releases.
void SdlInput::HandleAxis(SDL_JoystickID pad, int axis, float value) {
    AxisState* st = nullptr;
    for (AxisState& a : axes_)
        if (a.pad == pad && a.axis == axis) st = &a;
    // An axis gets its entry on its first motion, starting at rest.
    if (!st) st = &axes_.emplace_back(AxisState{pad, axis, 0});
    int dir = st->direction;
    const float mag = std::fabs(value);
    if (dir == 0 && mag >= kAxisPress)
        dir = value > 0 ? 1 : -1;
    else if (dir != 0 && (mag < kAxisRelease || (value > 0) != (dir > 0)))
        dir = mag >= kAxisPress ? (value > 0 ? 1 : -1) : 0;
    if (dir == st->direction) return;
    using K = KeyBindings::PadInput::Kind;
    // The old direction is released before the new one is pressed, so a flip never has both down.
    if (st->direction != 0)
        PushBindings(bindings_.ForPad({st->direction > 0 ? K::AxisPositive : K::AxisNegative, axis}), false);
    if (dir != 0) {
        // Noted on a press only, so a stick drifting or returning to rest does not make the pad
        // the current device.
        NoteInputDevice(InputDevice::Pad);
        PushBindings(bindings_.ForPad({dir > 0 ? K::AxisPositive : K::AxisNegative, axis}), true);
    }
    st->direction = dir;
}

// Queues the releases an unplugged pad can no longer send. It reads the held lists to know which,
// so it must run before the pad's entries are dropped from axes_.
void SdlInput::ReleasePad(SDL_JoystickID pad) {
    using K = KeyBindings::PadInput::Kind;
    for (const PadButton& b : heldButtons_)
        if (b.pad == pad) PushBindings(bindings_.ForPad({K::Button, b.button}), false);
    std::erase_if(heldButtons_, [pad](const PadButton& b) { return b.pad == pad; });
    for (AxisState& a : axes_)
        if (a.pad == pad && a.direction != 0) {
            PushBindings(bindings_.ForPad({a.direction > 0 ? K::AxisPositive : K::AxisNegative, a.axis}),
                         false);
            a.direction = 0;
        }
}

// Forgets what is held and queues one cancel for all pointers, with no separate release per key or
// button. A release that arrives later finds nothing held and is ignored; a stick still tilted
// counts as a new press at its next motion past kAxisPress.
void SdlInput::OnFocusLost() {
    heldKeys_.reset();
    heldButtons_.clear();
    for (AxisState& a : axes_) a.direction = 0;
    mouseDown_ = false;
    InputEvent ev;
    ev.type = InputEvent::Type::PointerCancel;
    ev.pointerId = kAllPointers;
    InputQueue::Get().Push(ev);
}

namespace {
// One capture for the process, shared by every SdlInput; setting an empty function ends it.
SdlInput::Capture& TheCapture() {
    static SdlInput::Capture capture;
    return capture;
}
}  // namespace

void SdlInput::SetCapture(Capture fn) { TheCapture() = std::move(fn); }

// The capture runs before any held state changes. A key press it takes is therefore never marked
// as held, and its release, if passed on after the capture has ended, is dropped as unmatched.
bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            // A copy: the capture may end itself while it runs.
            if (Capture capture = TheCapture(); capture && capture(e)) return true;
            break;
        default:
            break;
    }
    InputEvent ev;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
            // Also gates the motion case below: the mouse is reported as moving only while its
            // button is down.
            mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
            ev.type = mouseDown_ ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
            ev.kind = PointerKind::Mouse;
            // The mouse uses the same id for down, move and up, so the three belong to one
            // pointer; fingers use SDL's own ids.
            ev.pointerId = -1;
            ev.position =
                Display::WindowToView({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
            InputQueue::Get().Push(ev);
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            ev.type = InputEvent::Type::PointerMove;
            ev.kind = PointerKind::Mouse;
            ev.pointerId = -1;
            ev.position =
                Display::WindowToView({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
            InputQueue::Get().Push(ev);
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // Touches SDL makes up from the mouse would press twice.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
            ev.type = e.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                      : e.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                               : InputEvent::Type::PointerMove;
            ev.kind = PointerKind::Touch;
            if (e.type == SDL_FINGERDOWN) NoteInputDevice(InputDevice::Touch);
            ev.pointerId = static_cast<std::int64_t>(e.tfinger.fingerId);
            ev.position = FingerToView(e.tfinger);
            InputQueue::Get().Push(ev);
            return true;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Scancode sc = e.key.keysym.scancode;
            // The scancode indexes heldKeys_, whose test and set throw when out of range.
            if (sc <= SDL_SCANCODE_UNKNOWN || sc >= SDL_NUM_SCANCODES) return false;
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is swallowed but still counts as handled, so holding a key presses its
            // widget once.
            if (down && (e.key.repeat || heldKeys_.test(static_cast<std::size_t>(sc)))) return true;
            // The press was never recorded, for example because it toggled the help or the focus
            // was lost in between.
            if (!down && !heldKeys_.test(static_cast<std::size_t>(sc))) return false;
            const bool helpUp = helpShown_ && helpShown_();
            // Help keys return before being marked as held or reaching the bindings. H does this
            // only while nothing is bound to it, and Escape only while the overlay is up;
            // otherwise both are ordinary keys.
            if (down && (sc == SDL_SCANCODE_F1 || (sc == SDL_SCANCODE_H && !bindings_.IsKeyBound(sc)) ||
                         (helpUp && sc == SDL_SCANCODE_ESCAPE))) {
                if (helpToggle_) helpToggle_();
                return true;
            }
            heldKeys_.set(static_cast<std::size_t>(sc), down);
            if (down) NoteInputDevice(InputDevice::Keyboard);
            PushBindings(bindings_.ForKey(sc), down);
            return true;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index, as opening needs; the removal event
            // below carries the instance id instead.
            if (SDL_GameController* c = Sdl().SDL_GameControllerOpen(e.cdevice.which)) {
                controllers_.push_back(c);
                const char* name = Sdl().SDL_GameControllerName(c);
                if (padNotice_) padNotice_(name && *name ? name : "A pad", true);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMOVED: {
            const SDL_JoystickID id = e.cdevice.which;
            std::string name = "A pad";
            // The name is looked up while the controller is still open, since it is closed further
            // down.
            for (SDL_GameController* c : controllers_)
                if (Sdl().SDL_JoystickInstanceID(Sdl().SDL_GameControllerGetJoystick(c)) == id)
                    if (const char* n = Sdl().SDL_GameControllerName(c); n && *n) name = n;
            if (padNotice_) padNotice_(name, false);
            // The pad the player was playing with: the game stops as when the window is left.
            if (id == lastPad_ && LastInputDevice() == InputDevice::Pad) {
                lastPad_ = -1;
                PlatformEvents::NotifyPadLost();
            }
            // Must come before the axis entries are erased, as their directions tell which presses
            // to release.
            ReleasePad(id);
            std::erase_if(axes_, [id](const AxisState& a) { return a.pad == id; });
            // The predicate closes the matching controller as it picks it for removal, so no
            // closed pointer stays in the list.
            std::erase_if(controllers_, [id](SDL_GameController* c) {
                if (Sdl().SDL_JoystickInstanceID(Sdl().SDL_GameControllerGetJoystick(c)) != id) return false;
                Sdl().SDL_GameControllerClose(c);
                return true;
            });
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            const SDL_JoystickID pad = e.cbutton.which;
            const int button = e.cbutton.button;
            auto it = std::find_if(heldButtons_.begin(), heldButtons_.end(),
                                   [&](const PadButton& b) { return b.pad == pad && b.button == button; });
            // Down while already held, or up while not held, changes nothing. This also drops the
            // release of a button that toggled the help, since that press is never recorded.
            if (down == (it != heldButtons_.end())) return true;  // no change
            const bool helpUp = helpShown_ && helpShown_();
            // Back toggles the help at any time; B and Start do so only while it is shown, and
            // otherwise go to their bindings.
            if (down &&
                (button == SDL_CONTROLLER_BUTTON_BACK ||
                 (helpUp && (button == SDL_CONTROLLER_BUTTON_B || button == SDL_CONTROLLER_BUTTON_START)))) {
                lastPad_ = pad;
                if (helpToggle_) helpToggle_();
                return true;
            }
            if (down) {
                heldButtons_.push_back({pad, button});
                lastPad_ = pad;
                NoteInputDevice(InputDevice::Pad);
            } else {
                // The iterator is valid here: a release gets this far only if the button was found
                // among the held ones.
                heldButtons_.erase(it);
            }
            PushBindings(bindings_.ForPad({KeyBindings::PadInput::Kind::Button, button}), down);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION:
            // Scales SDL's 16-bit value to about -1..1. With kAxisPress at 0.5, 16383 is just
            // short of a press and 16384 is enough.
            HandleAxis(e.caxis.which, e.caxis.axis, static_cast<float>(e.caxis.value) / 32767.0f);
            return true;
        default:
            return false;
    }
}

namespace {
// The input refers to the bindings, so they are declared first and destroyed last.
struct Desktop {
    KeyBindings bindings;
    std::unique_ptr<SdlInput> input;
};
Desktop& TheDesktop() {
    static Desktop d;
    return d;
}
}  // namespace

KeyBindings& SdlInput::DesktopBindings() { return TheDesktop().bindings; }

std::string SdlInput::DesktopBindingsPath() { return Storage::ConfigFile(KeyBindings::kOverrideFileName); }

// The result tells InstallDesktop which file to read: true means configFile, also when there was
// nothing to move, and false means the old one.
bool SdlInput::MoveOldBindings(const std::string& dataDir, const std::string& configFile) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path old = fs::path(dataDir) / KeyBindings::kOverrideFileName;
    // Nothing is moved when there is no settings path, both folders are the same, no old file
    // exists, or the new file is already there; an existing one is never overwritten.
    if (configFile.empty() || fs::equivalent(fs::path(dataDir), fs::path(configFile).parent_path(), ec) ||
        !fs::is_regular_file(old, ec) || fs::exists(configFile, ec))
        return true;
    std::string error;
    const fs::path folder = fs::path(configFile).parent_path();
    // The storage's own folder is made by Storage, any other directly. There the error code
    // decides, because create_directories also returns false when the folder already exists.
    const bool made = folder == fs::path(Storage::configPath()) ? Storage::MakeConfigDir(error)
                                                                : (fs::create_directories(folder, ec), !ec);
    if (!made) {
        if (error.empty()) error = "cannot create " + folder.string() + ": " + ec.message();
        Log::Warning("Key bindings: " + error + "; still reading " + old.string());
        return false;
    }
    fs::rename(old, configFile, ec);
    if (ec) {  // another file system: copy, then remove the old one
        ec.clear();
        fs::copy_file(old, configFile, ec);
        // Removed only after the copy succeeded, so a failed copy leaves the player's bindings in
        // place.
        if (!ec) fs::remove(old, ec);
    }
    if (ec) {
        Log::Warning("Key bindings: cannot move " + old.string() + " to " + configFile + ": " + ec.message());
        return false;
    }
    Log::Warning("Key bindings: moved " + old.string() + " to " + configFile);
    return true;
}

void SdlInput::UseDesktopOverlays() {
    // The callback holds a pointer to the bindings, not a copy, so the overlay lists the keys as
    // they are when it is opened. The scene is looked up on each call too, and with none running
    // nothing is shown.
    const KeyBindings* keys = &bindings_;
    SetHelpToggle([keys] {
        if (Scene* s = Engine::scene()) HelpOverlay::Toggle(*s, keys->HelpLines());
    });
    SetHelpShown([] { return Engine::scene() && HelpOverlay::IsShown(*Engine::scene()); });
    SetPadNotice([](const std::string& name, bool connected) {
        if (Scene* s = Engine::scene())
            NoticeStrip::Show(*s, name + (connected ? " connected" : " disconnected"));
    });
}

void SdlInput::InstallDesktop(const std::string& dataDir) {
    Desktop& d = TheDesktop();
    // Defaults go in first, so that the player's overrides are applied on top of them.
    d.bindings.LoadDefaults(KeyBindings::DefaultsPath());
    const std::string data = dataDir.empty() ? Storage::dataPath() : dataDir;
    const std::string file = DesktopBindingsPath();
    if (MoveOldBindings(data, file))
        d.bindings.LoadOverrides(file);
    else
        d.bindings.LoadOverrides((std::filesystem::path(data) / KeyBindings::kOverrideFileName).string());
    // Created once. A later call reloads the same bindings object, which the existing input
    // already refers to.
    if (!d.input) d.input = std::make_unique<SdlInput>(d.bindings);
    d.input->UseDesktopOverlays();
    d.input->Install();
}

}  // namespace eng
