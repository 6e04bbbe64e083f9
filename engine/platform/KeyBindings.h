#pragma once
#include <SDL_scancode.h>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/HelpOverlay.h"

namespace eng {

// Which keys and game-controller inputs press which named on-screen widget ("Jump").
// The defaults live in content/input/bindings.json; a file of the same shape in the data
// directory (keybindings.json) replaces the keys and pad inputs of the bindings it names.
//
//   {"bindings": [{"name": "Jump", "label": "Jump", "keys": ["Space", "W"], "pad": ["a"]}, ...]}
//
// Key names are SDL's ("Space", "Left", "A", "Return"); pad names are SDL's controller
// button names ("a", "dpleft", "start") or an axis with a direction ("leftx-", "lefttrigger+").
// A file that cannot be read as that shape changes nothing and says why in one log line;
// an unknown key or pad name is skipped with a warning naming the file and binding.
class KeyBindings {
public:
    struct PadInput {
        enum class Kind { Button, AxisNegative, AxisPositive } kind;
        int index;  // SDL_GameControllerButton or SDL_GameControllerAxis
        bool operator==(const PadInput&) const = default;
    };
    struct Binding {
        std::string name;
        std::string label;
        std::vector<SDL_Scancode> keys;
        std::vector<PadInput> pad;
        int id = -1;  // BindingNames id
    };

    static constexpr const char* kOverrideFileName = "keybindings.json";
    // content/input/bindings.json of the build.
    static std::string DefaultsPath();

    // Replaces every binding with those of the file; false (bindings unchanged) if unusable.
    bool LoadDefaults(const std::string& path);
    // Applies a settings file; a missing file is no error and says nothing.
    bool LoadOverrides(const std::string& path);
    // The same from text; `source` names it in log lines.
    bool Parse(std::string_view json, std::string_view source, bool overrides);

    const std::vector<Binding>& bindings() const { return bindings_; }
    const Binding* Find(std::string_view name) const;
    // Binding ids pressed by a key / pad button / pad axis direction.
    std::span<const int> ForKey(SDL_Scancode key) const;
    std::span<const int> ForPad(PadInput input) const;
    bool IsKeyBound(SDL_Scancode key) const { return !ForKey(key).empty(); }

    // Changes the keys of one binding (creating it if new) and writes the settings file with
    // every binding that differs from `defaults`.
    void Rebind(std::string_view name, std::vector<SDL_Scancode> keys);
    bool SaveOverrides(const std::string& path, const KeyBindings& defaults) const;

    // Rows for the help overlay: label, then "Space, W / pad A".
    std::vector<HelpLine> HelpLines() const;

    static std::string KeyName(SDL_Scancode key);
    static std::string PadName(PadInput input);
    // What players call a pad input: "A", "D-pad left", "Left stick left", "LT", "Right stick
    // click", "Back".
    static std::string PadLabel(PadInput input);
    // The same for a pad input's name as the key map writes it ("dpleft", "lefttrigger+").
    static std::string PadLabel(std::string_view name);
    // Changes the pad inputs of one binding (creating it if new).
    void RebindPad(std::string_view name, std::vector<PadInput> pad);
    static bool ParsePad(std::string_view name, PadInput& out);

private:
    void RebuildLookup();

    std::vector<Binding> bindings_;
    std::array<std::vector<int>, SDL_NUM_SCANCODES> byKey_;
    struct PadEntry {
        PadInput input;
        std::vector<int> ids;
    };
    std::vector<PadEntry> byPad_;
};

}  // namespace eng
