#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Text.h"

namespace eng {

// A screen or panel as data: a tree of widgets with their places, art, texts and the names
// code finds them by, read from a JSON file in content/ (format in content/ui/README.md).
// Reading checks every field, that each art file exists and that each key binding is known, and
// names the file and field of the first problem. Immutable once read; UiLayoutBuild makes objects.
// A layout can be a template made many times (a shop's card): "{key}" in a name, text or art
// path is replaced by the value the code gives when it builds it, and such art is not checked here.
class UiLayout {
public:
    enum class Kind { Object, Image, Text, Button, Slider };

    struct Fill {
        FillMethod method = FillMethod::Horizontal;
        int origin = 0;
        bool clockwise = true;
        float amount = 1;
    };
    struct Shadow {
        Color color = Color::Clear();
        Vec2 offset{2, -2};
    };
    struct TextStyle {
        std::string text;
        std::optional<float> fontSize;  // a button's caption defaults to 0.36 of its height
        TextAnchor align = TextAnchor::MiddleCenter;
        Color color = Color::White();
        bool bold = false;
        std::optional<bool> wrap;
        Shadow shadow;
        std::optional<Vec2> offset;  // a caption's shift from the button's centre
    };
    struct Widget {
        std::string name;
        Kind kind = Kind::Object;
        std::string field;  // where it is in the file ("widgets[2].children[0]"), for messages

        // Place: unset means filling the parent.
        bool placed = false;
        Vec2 anchor{0.5f, 0.5f};  // also the pivot
        Vec2 position{};
        Vec2 size{100, 100};
        bool stretch = false;  // fills the parent after being placed
        // Anchored to this part of the parent (min, max corners), at its full size.
        std::optional<std::pair<Vec2, Vec2>> span;
        std::string sameAs;  // takes the place of an earlier sibling with this name
        std::optional<Vec2> localScale;
        bool active = true;

        std::string art;
        Color color = Color::White();
        std::optional<bool> touches;
        bool preserveAspect = false;
        std::optional<Fill> fill;
        TextStyle text;  // a text's own, or a button's caption when it has one
        bool hasLabel = false;
        std::string binding;
        bool handsOverOnSlide = false;
        float value = 0.5f;  // sliders
        std::string trackArt, fillArt, handleArt;

        std::vector<Widget> children;
    };
    struct Canvas {
        std::string name;
        int order = 0;
    };

    struct LoadResult {
        std::shared_ptr<const UiLayout> layout;
        std::string error;  // "<file>: <field>: <problem>" when layout is null
    };
    // Which key binding names exist; none given: any is taken.
    using KnownBinding = std::function<bool(std::string_view)>;

    // Reads a layout file; a relative path is taken from the content directory. Art paths are
    // checked against `artRoot` (the sprite store's folder) when one is given.
    static LoadResult Load(std::string_view path, std::string_view artRoot = {},
                           const KnownBinding& knownBinding = {});
    static LoadResult Parse(std::string_view text, std::string_view source, std::string_view artRoot = {},
                            const KnownBinding& knownBinding = {});

    const std::string& source() const { return source_; }
    const std::optional<Canvas>& canvas() const { return canvas_; }
    const std::vector<Widget>& widgets() const { return widgets_; }

    // The widgets called `name` anywhere in the tree.
    std::vector<const Widget*> FindAll(std::string_view name) const;
    // "" when exactly one widget is called `name` and it is of `kind` (Object: any kind);
    // otherwise "<file>: <name>: <problem>".
    std::string CheckBinding(std::string_view name, Kind kind) const;

    static const char* KindName(Kind kind);

private:
    friend class UiLayoutReader;
    std::string source_;
    std::optional<Canvas> canvas_;
    std::vector<Widget> widgets_;
};

}  // namespace eng
