/*
 * Turns key-binding JSON into a list of named bindings and answers which binding ids a key or pad
 * input presses. Text is parsed into a separate list first and then replaces or merges into
 * bindings_, so a rejected file leaves the current set alone. byKey_ and byPad_ are derived from
 * bindings_; parsing and rebinding both end in RebuildLookup, without which lookups would answer
 * from the old inputs. Saving goes the other way, writing inputs back as names the parser reads,
 * for the bindings that differ from the defaults.
 */
#include "engine/platform/KeyBindings.h"

#include <SDL.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/core/SdlLibrary.h"
#include "engine/ui/InputQueue.h"

namespace eng {

namespace {
using Json = nlohmann::json;

// Only logs. The caller returns false itself, before touching bindings_, which is what makes the
// end of the message true.
void Reject(std::string_view source, std::string_view why) {
    Log::Error("Key bindings: " + std::string(source) + ": " + std::string(why) +
               "; keeping the current bindings");
}
}  // namespace

std::string KeyBindings::DefaultsPath() { return ContentDir::File("input/bindings.json"); }

bool KeyBindings::LoadDefaults(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Reject(path, "cannot open the file");
        return false;
    }
    std::stringstream ss;
    // An empty file gives empty text, which Parse refuses as invalid JSON, so it cannot wipe the
    // bindings.
    ss << in.rdbuf();
    return Parse(ss.str(), path, false);
}

// Merges into what is loaded already, so it has to come after LoadDefaults, which replaces the
// whole list and would drop the overrides.
bool KeyBindings::LoadOverrides(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, true);
}

// The trailing sign decides what a name can be: "leftx-" loses its sign and becomes the axis leftx
// with AxisNegative, while "a" has none and is tried as a button first. A stick axis without a
// sign, such as "leftx", is refused because it gives no direction. `out` has been written by then,
// so use it only after a true result.
bool KeyBindings::ParsePad(std::string_view name, PadInput& out) {
    std::string n(name);
    char sign = 0;
    if (!n.empty() && (n.back() == '+' || n.back() == '-')) {
        sign = n.back();
        n.pop_back();
    }
    // A signed name is not tried as a button: "a+" goes straight to the axis lookup and fails
    // there.
    if (sign == 0) {
        const SDL_GameControllerButton b = Sdl().SDL_GameControllerGetButtonFromString(n.c_str());
        if (b != SDL_CONTROLLER_BUTTON_INVALID) {
            out = {PadInput::Kind::Button, static_cast<int>(b)};
            return true;
        }
    }
    const SDL_GameControllerAxis a = Sdl().SDL_GameControllerGetAxisFromString(n.c_str());
    if (a == SDL_CONTROLLER_AXIS_INVALID) return false;
    // Triggers only go one way; a bare trigger name means pulling it.
    out = {sign == '-' ? PadInput::Kind::AxisNegative : PadInput::Kind::AxisPositive, static_cast<int>(a)};
    return sign != 0 || a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
}

// SDL gives an empty string for a scancode it has no name for; "?" keeps such a key visible in the
// help rows.
std::string KeyBindings::KeyName(SDL_Scancode key) {
    const char* n = Sdl().SDL_GetScancodeName(key);
    return n && *n ? n : "?";
}

// The inverse of ParsePad. An axis is written with its sign, so a trigger read as bare
// "lefttrigger" comes back as "lefttrigger+", which parses to the same input.
std::string KeyBindings::PadName(PadInput input) {
    if (input.kind == PadInput::Kind::Button) {
        const char* n =
            Sdl().SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(input.index));
        return n ? n : "?";
    }
    const char* n =
        Sdl().SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(input.index));
    return std::string(n ? n : "?") + (input.kind == PadInput::Kind::AxisNegative ? "-" : "+");
}

std::string KeyBindings::PadLabel(PadInput input) { return PadLabel(PadName(input)); }

std::string KeyBindings::PadLabel(std::string_view name) {
    struct Friendly {
        std::string_view sdl, shown;
    };
    // Matched against PadName's spelling, sign included. The bare trigger names are for text taken
    // straight from a key map, where their sign may be left out.
    static constexpr Friendly kNames[] = {
        {"a", "A"},
        {"b", "B"},
        {"x", "X"},
        {"y", "Y"},
        {"back", "Back"},
        {"guide", "Guide"},
        {"start", "Start"},
        {"leftstick", "Left stick click"},
        {"rightstick", "Right stick click"},
        {"leftshoulder", "LB"},
        {"rightshoulder", "RB"},
        {"dpup", "D-pad up"},
        {"dpdown", "D-pad down"},
        {"dpleft", "D-pad left"},
        {"dpright", "D-pad right"},
        {"misc1", "Share"},
        {"touchpad", "Touchpad"},
        {"leftx-", "Left stick left"},
        {"leftx+", "Left stick right"},
        {"lefty-", "Left stick up"},
        {"lefty+", "Left stick down"},
        {"rightx-", "Right stick left"},
        {"rightx+", "Right stick right"},
        {"righty-", "Right stick up"},
        {"righty+", "Right stick down"},
        {"lefttrigger+", "LT"},
        {"righttrigger+", "RT"},
        {"lefttrigger", "LT"},
        {"righttrigger", "RT"},
    };
    for (const Friendly& f : kNames)
        if (f.sdl == name) return std::string(f.shown);
    // An input the table lacks is shown under the name it came with.
    return std::string(name);
}

// Leaves the binding's keys alone; an empty list takes the pad off it. A new name serves as its
// own label and starts without keys.
void KeyBindings::RebindPad(std::string_view name, std::vector<PadInput> pad) {
    for (Binding& b : bindings_)
        if (b.name == name) {
            b.pad = std::move(pad);
            RebuildLookup();
            return;
        }
    Binding b;
    b.name = std::string(name);
    b.label = b.name;
    b.pad = std::move(pad);
    b.id = BindingNames::Intern(b.name);
    bindings_.push_back(std::move(b));
    RebuildLookup();
}

bool KeyBindings::Parse(std::string_view text, std::string_view source, bool overrides) {
    // The last argument turns exceptions off, so malformed text comes back as a discarded value.
    Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        Reject(source, "not valid JSON");
        return false;
    }
    if (!doc.is_object() || !doc.contains("bindings") || !doc["bindings"].is_array()) {
        Reject(source, "expected an object with a \"bindings\" list");
        return false;
    }
    // Kept apart from bindings_ until the whole document has passed: if the third entry is bad,
    // the first two are not applied either.
    std::vector<Binding> parsed;
    int index = 0;
    for (const Json& entry : doc["bindings"]) {
        const std::string where = "binding " + std::to_string(index++);
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
            entry["name"].get<std::string>().empty()) {
            Reject(source, where + " has no \"name\" text");
            return false;
        }
        Binding b;
        b.name = entry["name"].get<std::string>();
        b.label = entry.value("label", b.name);
        // Either list may be left out and then stays empty. A value of the wrong type rejects the
        // whole document, while an unknown name costs just that one input.
        for (const char* field : {"keys", "pad"}) {
            if (!entry.contains(field)) continue;
            const Json& list = entry[field];
            if (!list.is_array()) {
                Reject(source, "\"" + std::string(field) + "\" of \"" + b.name + "\" is not a list");
                return false;
            }
            for (const Json& item : list) {
                if (!item.is_string()) {
                    Reject(source,
                           "\"" + std::string(field) + "\" of \"" + b.name + "\" holds a non-text entry");
                    return false;
                }
                const std::string name = item.get<std::string>();
                // The first letter tells the two fields apart: "keys" or "pad".
                if (field[0] == 'k') {
                    const SDL_Scancode sc = Sdl().SDL_GetScancodeFromName(name.c_str());
                    if (sc == SDL_SCANCODE_UNKNOWN)
                        Log::Warning("Key bindings: " + std::string(source) + ": unknown key \"" + name +
                                     "\" for \"" + b.name + "\" skipped");
                    else
                        b.keys.push_back(sc);
                } else {
                    PadInput p{};
                    if (!ParsePad(name, p))
                        Log::Warning("Key bindings: " + std::string(source) + ": unknown pad input \"" +
                                     name + "\" for \"" + b.name + "\" skipped");
                    else
                        b.pad.push_back(p);
                }
            }
        }
        b.id = BindingNames::Intern(b.name);
        parsed.push_back(std::move(b));
    }

    if (!overrides) {
        bindings_ = std::move(parsed);
    } else {
        // A known name gets both lists swapped but keeps its label and id. An entry with only
        // "keys": ["W"] therefore also clears that binding's pad inputs, as its pad list is empty.
        for (Binding& b : parsed) {
            Binding* existing = nullptr;
            for (Binding& e : bindings_)
                if (e.name == b.name) existing = &e;
            if (existing) {
                existing->keys = std::move(b.keys);
                existing->pad = std::move(b.pad);
            } else {
                bindings_.push_back(std::move(b));
            }
        }
    }
    RebuildLookup();
    return true;
}

const KeyBindings::Binding* KeyBindings::Find(std::string_view name) const {
    for (const Binding& b : bindings_)
        if (b.name == name) return &b;
    return nullptr;
}

// Starts from empty each time, so inputs a binding no longer has disappear. Ids are added in the
// order of bindings_, and one input may press several bindings.
void KeyBindings::RebuildLookup() {
    for (auto& v : byKey_) v.clear();
    byPad_.clear();
    for (const Binding& b : bindings_) {
        // The scancode is used as an array index, so values outside the table are left out here;
        // ForKey has the same bounds.
        for (SDL_Scancode k : b.keys)
            if (k > SDL_SCANCODE_UNKNOWN && k < SDL_NUM_SCANCODES)
                byKey_[static_cast<std::size_t>(k)].push_back(b.id);
        for (const PadInput& p : b.pad) {
            PadEntry* e = nullptr;
            for (PadEntry& x : byPad_)
                if (x.input == p) e = &x;
            // The pointer is used at once and looked up afresh for the next input, because adding
            // an entry can move the others.
            if (!e) e = &byPad_.emplace_back(PadEntry{p, {}});
            e->ids.push_back(b.id);
        }
    }
}

// The span looks into byKey_, so it holds only until the next load or rebind; copy the ids to keep
// them longer.
std::span<const int> KeyBindings::ForKey(SDL_Scancode key) const {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) return {};
    return byKey_[static_cast<std::size_t>(key)];
}

// Kind and index must both match, so "leftx-" and "leftx+" are separate inputs with separate ids.
std::span<const int> KeyBindings::ForPad(PadInput input) const {
    for (const PadEntry& e : byPad_)
        if (e.input == input) return e.ids;
    return {};
}

void KeyBindings::Rebind(std::string_view name, std::vector<SDL_Scancode> keys) {
    for (Binding& b : bindings_)
        if (b.name == name) {
            b.keys = std::move(keys);
            RebuildLookup();
            return;
        }
    Binding b;
    b.name = std::string(name);
    b.label = b.name;
    b.keys = std::move(keys);
    b.id = BindingNames::Intern(b.name);
    bindings_.push_back(std::move(b));
    RebuildLookup();
}

// Writes both lists even if one is empty, since loading replaces both: an unbound key stays
// unbound. The label is not saved.
bool KeyBindings::SaveOverrides(const std::string& path, const KeyBindings& defaults) const {
    Json list = Json::array();
    for (const Binding& b : bindings_) {
        const Binding* d = defaults.Find(b.name);
        // The comparison minds order: Space, W against W, Space counts as changed and is written.
        if (d && d->keys == b.keys && d->pad == b.pad) continue;
        Json keys = Json::array(), pad = Json::array();
        for (SDL_Scancode k : b.keys) keys.push_back(KeyName(k));
        for (const PadInput& p : b.pad) pad.push_back(PadName(p));
        list.push_back({{"name", b.name}, {"keys", keys}, {"pad", pad}});
    }
    std::string error;
    if (!SafeFile::Write(path, Json{{"bindings", list}}.dump(2) + "\n", error)) {
        Log::Error("Key bindings: cannot write " + error);
        return false;
    }
    return true;
}

// Keys Space and W with pad input a give "Space, W  /  pad: A"; with the pad input alone, "pad:
// A"; with neither, "-".
std::vector<HelpLine> KeyBindings::HelpLines() const {
    std::vector<HelpLine> lines;
    for (const Binding& b : bindings_) {
        std::string keys;
        for (SDL_Scancode k : b.keys) keys += (keys.empty() ? "" : ", ") + KeyName(k);
        if (!b.pad.empty()) {
            keys += keys.empty() ? "pad: " : "  /  pad: ";
            for (std::size_t i = 0; i < b.pad.size(); ++i) keys += (i ? ", " : "") + PadLabel(b.pad[i]);
        }
        lines.push_back({b.label, keys.empty() ? "-" : keys});
    }
    return lines;
}

}  // namespace eng
