/*
 * Turns a binding name and an input device into the label of its first key or button. A lookup
 * goes either to the live key map, when that holds any bindings, or to a table parsed from the
 * defaults file on first need; one lookup never mixes the two. Both routes relabel names the same
 * way, and a miss on either comes back as an empty string.
 */
#include "game/services/BindingLabels.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/platform/KeyBindings.h"
#include "engine/platform/SdlInput.h"

namespace BindingLabels {
namespace {

struct Names {
    std::vector<std::string> keys, pad;
};

// The defaults file's names, as written there.
const std::map<std::string, Names, std::less<>>& Defaults() {
    // Built on the first call and kept for the whole run, so a file that cannot be read then
    // leaves the table empty until the program ends.
    static const std::map<std::string, Names, std::less<>> table = [] {
        std::map<std::string, Names, std::less<>> out;
        std::ifstream in(eng::KeyBindings::DefaultsPath(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // With exceptions off, malformed or empty text gives a discarded value instead of a throw,
        // and the check below returns the empty table.
        const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
        if (doc.is_discarded() || !doc.contains("bindings") || !doc["bindings"].is_array()) return out;
        for (const auto& b : doc["bindings"]) {
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string()) continue;
            Names& n = out[b["name"].get<std::string>()];
            for (const char* field : {"keys", "pad"})
                if (b.contains(field) && b[field].is_array())
                    for (const auto& v : b[field])
                        if (v.is_string()) (field[0] == 'k' ? n.keys : n.pad).push_back(v.get<std::string>());
        }
        return out;
    }();
    return table;
}

}  // namespace

namespace {

// The keyboard's own words where the key map's differ, as the README names them.
std::string KeyLabel(std::string name) { return name == "Return" ? "Enter" : name; }

}  // namespace

std::string For(std::string_view binding, eng::InputDevice device) {
    if (device == eng::InputDevice::Touch) return {};
    const eng::KeyBindings& live = eng::SdlInput::DesktopBindings();
    // Once the live map is loaded it alone decides: a binding it lacks gets an empty label even if
    // the defaults name it.
    if (!live.bindings().empty()) {
        const eng::KeyBindings::Binding* b = live.Find(binding);
        if (!b) return {};
        if (device == eng::InputDevice::Keyboard)
            return b->keys.empty() ? std::string() : KeyLabel(eng::KeyBindings::KeyName(b->keys.front()));
        return b->pad.empty() ? std::string() : eng::KeyBindings::PadLabel(b->pad.front());
    }
    const auto& table = Defaults();
    auto it = table.find(binding);
    if (it == table.end()) return {};
    const std::vector<std::string>& names =
        device == eng::InputDevice::Keyboard ? it->second.keys : it->second.pad;
    if (names.empty()) return {};
    return device == eng::InputDevice::Keyboard ? KeyLabel(names.front())
                                                : eng::KeyBindings::PadLabel(names.front());
}

std::string ForLast(std::string_view binding) { return For(binding, eng::LastInputDevice()); }

}  // namespace BindingLabels
