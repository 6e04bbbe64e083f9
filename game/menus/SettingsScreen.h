#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/Settings.h"

namespace eng {
class Button;
class GameObject;
class Slider;
class Text;
}  // namespace eng

// The settings screen, opened from a pause panel's Settings button (content/ui/settings.json):
// full screen, the window's size, vsync, the two volumes (the pause panel's own sliders, moved
// together), the ads stand-in, and the key and pad input of each action the layout lists.
// Picking an action's key or pad button waits for the next key or pad input; one that another
// listed action has is named, and pressing it again swaps the two (Escape, or the pad's Back,
// leaves things as they were). Everything is written at once: settings.json and
// keybindings.json beside it. Every control is a button or a slider, so keys, pads and the
// mouse reach them all.
class SettingsScreen : public eng::Component {
public:
    static constexpr int kSizes[][2] = {{960, 540}, {1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}};

    // Makes the screen under `panelsRoot` and opens it from `open`; null when its layout
    // cannot be used (then the button stays, doing nothing, and the game goes on).
    static SettingsScreen* Build(eng::GameObject& panelsRoot, eng::Button& open, eng::Slider* music,
                                 eng::Slider* sfx);

    void Open();
    void Close();
    bool isOpen() const;
    void OnDestroy() override;

    // The line under the controls: what a press did, or what the screen waits for.
    const std::string& message() const { return message_; }
    bool waitingForInput() const { return capture_.has_value(); }

private:
    struct Row {
        std::string binding;
        std::string label;
        eng::Button* keys = nullptr;
        eng::Button* pad = nullptr;
    };
    struct Capture {
        std::size_t row;
        bool pad;
        std::optional<eng::KeyBindings::PadInput> swapPad;  // named once, a second press swaps
        std::optional<SDL_Scancode> swapKey;
    };

    void Refresh();
    void Change(const std::function<void(eng::Settings::Values&)>& edit);
    void Wait(std::size_t row, bool pad);
    void EndWait();
    bool OnInput(const SDL_Event& e);
    void OfferKey(SDL_Scancode key);
    void OfferPad(eng::KeyBindings::PadInput input);
    void ResetAll();
    void SaveBindings();
    void Say(std::string text);

    eng::GameObject* screen_ = nullptr;
    eng::Button* fullscreen_ = nullptr;
    eng::Button* size_ = nullptr;
    eng::Button* vsync_ = nullptr;
    eng::Button* ads_ = nullptr;
    eng::Slider* music_ = nullptr;
    eng::Slider* sfx_ = nullptr;
    eng::Slider* pauseMusic_ = nullptr;
    eng::Slider* pauseSfx_ = nullptr;
    eng::Text* line_ = nullptr;
    std::vector<Row> rows_;
    std::optional<Capture> capture_;
    SDL_Scancode eatKeyUp_ = SDL_SCANCODE_UNKNOWN;
    int eatButtonUp_ = -1;
    std::string message_;
};
