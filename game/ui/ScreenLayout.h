#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLayoutBuild.h"

namespace eng {
class Button;
class Canvas;
class GameObject;
class Image;
class Scene;
class Slider;
class Text;
}  // namespace eng

// A screen or panel of the game made from its layout, content/ui/<name>.json: the layout holds
// the look, the code finds the widgets it gives behaviour by name. Loading checks the file, its
// art and key bindings, and every name the code asks for up front; a problem is logged once,
// naming the file and field, and nothing of that layout is made: the code then gets hidden
// stand-ins, so the game keeps running without the panel.
class ScreenLayout {
public:
    struct Need {
        std::string_view name;
        eng::UiLayout::Kind kind;
    };

    // `values` fill a template's "{key}"s; its needs name the widgets as the file does.
    static ScreenLayout Under(std::string_view name, eng::GameObject& parent,
                              std::initializer_list<Need> needs,
                              const eng::UiLayoutBuild::Values& values = {});
    // On the layout's own screen canvas.
    static ScreenLayout OnCanvas(std::string_view name, eng::Scene& scene, std::initializer_list<Need> needs);

    // The layout as read and checked against `needs`, or nullptr with `error` set.
    static std::shared_ptr<const eng::UiLayout> Load(std::string_view name, std::initializer_list<Need> needs,
                                                     std::string* error = nullptr);
    // content/ui/<name>.json, relative to the content directory.
    static std::string PathFor(std::string_view name);

    // `text` with every `key` ("{level}") replaced by `value`: layouts hold the wording, code
    // the numbers.
    static std::string Fill(std::string_view text, std::string_view key, std::string_view value);

    bool ok() const { return ok_; }
    eng::Canvas* canvas() const { return built_.canvas(); }
    eng::GameObject& root() const { return *built_.root(); }

    eng::GameObject& Object(std::string_view name);
    eng::Image& Image(std::string_view name);
    eng::Text& Text(std::string_view name);
    eng::Button& Button(std::string_view name);
    eng::Slider& Slider(std::string_view name);

private:
    eng::GameObject& StandIn(std::string_view name, eng::UiLayout::Kind kind);

    eng::UiLayoutBuild built_;
    bool ok_ = false;
};
