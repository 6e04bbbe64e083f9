/*
 * Reads a screen's layout file once per process, checks it against the widgets the caller needs,
 * and passes it to the builder. Under and OnCanvas reach the file through LoadLogged, Load and
 * Read; Read's cache keeps errors as well as layouts, while the check of the needs runs on each
 * call. A load that fails passes a null layout on to the builder and leaves ok() false. The widget
 * getters search what was built and fall back to StandIn, which is why they can return references
 * rather than pointers.
 */
#include "game/ui/ScreenLayout.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/ContentDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace {

using Kind = eng::UiLayout::Kind;

// The binding names of the build's key map, read here rather than through the key map itself,
// which needs SDL: the verbs that run without a window build these screens too. An unreadable
// map takes any name (the key map says why when it loads).
bool KnownBinding(std::string_view name) {
    // Filled on the first call and kept for the rest of the process, so a later edit of the key
    // map is not seen.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        std::ifstream in(eng::ContentDir::File("input/bindings.json"), std::ios::binary);
        // With exceptions turned off, a missing or malformed file gives a discarded value, which
        // the next test catches.
        const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
        if (root.is_discarded() || !root.is_object() || !root.contains("bindings") ||
            !root["bindings"].is_array())
            return out;
        for (const nlohmann::json& b : root["bindings"])
            if (b.is_object() && b.contains("name") && b["name"].is_string()) out.push_back(b["name"]);
        return out;
    }();
    // A map whose entries carry no usable name ends up here too, not just an unreadable one.
    if (names.empty()) return true;
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

struct Cached {
    std::shared_ptr<const eng::UiLayout> layout;
    std::string error;
};

// A failed load is cached like a good one, so a broken file is not tried again until the program
// restarts. The returned reference stays valid as the cache grows, because std::map does not move
// its entries.
const Cached& Read(std::string_view name) {
    static std::map<std::string, Cached, std::less<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    eng::UiLayout::LoadResult r = eng::UiLayout::Load(ScreenLayout::PathFor(name),
                                                      eng::SpriteStore::Main().contentRoot(), KnownBinding);
    return cache.emplace(std::string(name), Cached{std::move(r.layout), std::move(r.error)}).first->second;
}

}  // namespace

// The search goes on behind the inserted value, so a value that contains the key is not expanded
// again. With text "Lv {n}/{n}", key "{n}" and value "12", the first match at 3 is replaced, the
// search resumes at 5 and the result is "Lv 12/12".
std::string ScreenLayout::Fill(std::string_view text, std::string_view key, std::string_view value) {
    std::string out(text);
    // An empty key matches at every position, so the loop below would never end.
    if (key.empty()) return out;
    for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
        out.replace(at, key.size(), value);
    return out;
}

std::string ScreenLayout::PathFor(std::string_view name) { return "ui/" + std::string(name) + ".json"; }

std::shared_ptr<const eng::UiLayout> ScreenLayout::Load(std::string_view name,
                                                        std::initializer_list<Need> needs,
                                                        std::string* error) {
    // The cache is keyed by name alone, so one screen's unmet need does not spoil the file for
    // another screen with different needs.
    const Cached& c = Read(name);
    std::string problem = c.error;
    if (c.layout)
        for (const Need& n : needs) {
            problem = c.layout->CheckBinding(n.name, n.kind);
            if (!problem.empty()) break;
        }
    // Also written on success, where it clears whatever the caller's string held before.
    if (error) *error = problem;
    return problem.empty() ? c.layout : nullptr;
}

namespace {
std::shared_ptr<const eng::UiLayout> LoadLogged(std::string_view name,
                                                std::initializer_list<ScreenLayout::Need> needs) {
    std::string error;
    auto layout = ScreenLayout::Load(name, needs, &error);
    if (!layout) {
        // Once per file and problem, however often the scene is made.
        static std::map<std::string, bool, std::less<>> told;
        if (!told[error]) eng::Log::Error("Screen layout not loaded: " + error);
        told[error] = true;
    }
    return layout;
}
}  // namespace

ScreenLayout ScreenLayout::Under(std::string_view name, eng::GameObject& parent,
                                 std::initializer_list<Need> needs,
                                 const eng::UiLayoutBuild::Values& values) {
    ScreenLayout s;
    auto layout = LoadLogged(name, needs);
    // Has to come before the move below, which leaves `layout` null.
    s.ok_ = layout != nullptr;
    s.built_ = eng::UiLayoutBuild::Under(std::move(layout), parent, values);
    return s;
}

ScreenLayout ScreenLayout::OnCanvas(std::string_view name, eng::Scene& scene,
                                    std::initializer_list<Need> needs) {
    ScreenLayout s;
    auto layout = LoadLogged(name, needs);
    s.ok_ = layout != nullptr;
    s.built_ = eng::UiLayoutBuild::OnCanvas(std::move(layout), scene);
    return s;
}

eng::GameObject& ScreenLayout::StandIn(std::string_view name, Kind kind) {
    eng::GameObject& parent = root();
    eng::GameObject* o = nullptr;
    switch (kind) {
        case Kind::Object:
            o = &eng::CreateUiObject(parent, std::string(name)).gameObject();
            break;
        case Kind::Image:
            o = &eng::CreateImage(parent, std::string(name), {}, eng::Color::Clear()).gameObject();
            break;
        case Kind::Text:
            o = &eng::CreateText(parent, std::string(name), {}, "", 32).gameObject();
            break;
        case Kind::Button:
            o = &eng::CreateButton(parent, std::string(name), {}, eng::Color::Clear()).gameObject();
            break;
        case Kind::Slider:
            o = &eng::CreateSlider(parent, std::string(name), {}, 0.5f).gameObject();
            break;
    }
    o->SetActive(false);
    return *o;
}

eng::GameObject& ScreenLayout::Object(std::string_view name) {
    if (eng::GameObject* o = built_.Find(name)) return *o;
    return StandIn(name, Kind::Object);
}

eng::Image& ScreenLayout::Image(std::string_view name) {
    if (auto* c = built_.Get<eng::Image>(name)) return *c;
    // The kind has to match the component asked for, since the pointer is dereferenced unchecked.
    return *StandIn(name, Kind::Image).GetComponent<eng::Image>();
}

eng::Text& ScreenLayout::Text(std::string_view name) {
    if (auto* c = built_.Get<eng::Text>(name)) return *c;
    return *StandIn(name, Kind::Text).GetComponent<eng::Text>();
}

eng::Button& ScreenLayout::Button(std::string_view name) {
    if (auto* c = built_.Get<eng::Button>(name)) return *c;
    return *StandIn(name, Kind::Button).GetComponent<eng::Button>();
}

eng::Slider& ScreenLayout::Slider(std::string_view name) {
    if (auto* c = built_.Get<eng::Slider>(name)) return *c;
    return *StandIn(name, Kind::Slider).GetComponent<eng::Slider>();
}
