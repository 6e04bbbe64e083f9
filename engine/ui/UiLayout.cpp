/*
 * Reads the JSON text of a layout into a tree of widgets and answers lookups by name on the
 * finished tree. Load fetches the file's text and passes it to Parse, which has a UiLayoutReader
 * walk the parsed JSON and fill in a new layout. Each value is read together with its path in the
 * file, and the first bad one throws a FieldError that ends the walk. Parse turns that into the
 * error text, so a caller gets either a whole layout or a null one with a message. FindAll and
 * CheckBinding work on the names as written in the file, before any "{key}" is replaced.
 */
#include "engine/ui/UiLayout.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/ContentDir.h"

namespace eng {

namespace {

using json = nlohmann::json;

// Thrown by Fail and caught in Parse. It does not derive from std::exception, so a handler for
// that type would not stop it.
struct FieldError {
    std::string field;
    std::string message;
};

// Being noreturn, it can end a function that must give a value, as in Pick. An empty field stands
// for the root of the file.
[[noreturn]] void Fail(const std::string& field, std::string message) {
    throw FieldError{field.empty() ? "(top level)" : field, std::move(message)};
}

// Join("widgets[2]", "size") gives "widgets[2].size"; with an empty base the key stands alone,
// without a leading dot.
std::string Join(const std::string& base, std::string_view key) {
    return base.empty() ? std::string(key) : base + "." + std::string(key);
}
// Indexes count from 0, as in the JSON array: At("children", 0) gives "children[0]".
std::string At(const std::string& base, std::size_t i) { return base + "[" + std::to_string(i) + "]"; }

// An explicit null counts as a field left out, so it keeps the default, or is reported as missing
// where the field is required. The pointer refers into `obj` and lives no longer than it. Callers
// check first that `obj` is an object.
const json* Opt(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}
// The finite check comes after the conversion to float: 1e39 is a valid JSON number but too large
// for a float.
float Num(const json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "must be a number");
    const float f = v.get<float>();
    if (!std::isfinite(f)) Fail(where, "must be a finite number");
    return f;
}
// Strict: 0, 1 and "true" are refused rather than converted.
bool Bool(const json& v, const std::string& where) {
    if (!v.is_boolean()) Fail(where, "must be true or false");
    return v.get<bool>();
}
std::string Str(const json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "must be a string");
    return v.get<std::string>();
}
// An error in one of the numbers names its element, such as "widgets[0].size[1]".
Vec2 Pair(const json& v, const std::string& where) {
    if (!v.is_array() || v.size() != 2) Fail(where, "must be two numbers [x, y]");
    return {Num(v[0], At(where, 0)), Num(v[1], At(where, 1))};
}
// Three numbers give an opaque colour, because the fourth slot starts at 1 and the loop runs over
// the given values only.
Color Colour(const json& v, const std::string& where) {
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(where, "must be [r, g, b] or [r, g, b, a]");
    float c[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < v.size(); ++i) {
        c[i] = Num(v[i], At(where, i));
        if (c[i] < 0 || c[i] > 1) Fail(At(where, i), "must lie between 0 and 1");
    }
    return {c[0], c[1], c[2], c[3]};
}
// Refuses misspelt fields, which would otherwise be ignored without a word: "colour" on an image
// fails here instead of leaving it white. It looks at keys only; a known key with a null value
// passes.
void NoUnknownKeys(const json& obj, std::initializer_list<const char*> common,
                   std::initializer_list<const char*> own, const std::string& where) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* k : common) ok = ok || it.key() == k;
        for (const char* k : own) ok = ok || it.key() == k;
        if (!ok) Fail(Join(where, it.key()), "is not a known field");
    }
}

// One row of a table that maps a word in the file to its value in code.
template <class T>
struct Named {
    const char* name;
    T value;
};
// Finds the row whose name equals the string exactly, case included. The table is taken by
// reference to an array, so its length is deduced and a new row needs no other change.
template <class T, std::size_t N>
T Pick(const json& v, const std::string& where, const Named<T> (&options)[N]) {
    const std::string s = Str(v, where);
    std::string known;
    for (const Named<T>& o : options) {
        if (s == o.name) return o.value;
        // Collects the names passed over. A match returns early, so by the time Fail is reached
        // this lists the whole table.
        known += known.empty() ? std::string("\"") + o.name + "\"" : std::string(", \"") + o.name + "\"";
    }
    Fail(where, "\"" + s + "\" is none of " + known);
}

constexpr Named<UiLayout::Kind> kKinds[] = {{"object", UiLayout::Kind::Object},
                                            {"image", UiLayout::Kind::Image},
                                            {"text", UiLayout::Kind::Text},
                                            {"button", UiLayout::Kind::Button},
                                            {"slider", UiLayout::Kind::Slider}};
constexpr Named<TextAnchor> kAligns[] = {
    {"upperLeft", TextAnchor::UpperLeft},       {"upperCenter", TextAnchor::UpperCenter},
    {"upperRight", TextAnchor::UpperRight},     {"middleLeft", TextAnchor::MiddleLeft},
    {"middleCenter", TextAnchor::MiddleCenter}, {"middleRight", TextAnchor::MiddleRight},
    {"lowerLeft", TextAnchor::LowerLeft},       {"lowerCenter", TextAnchor::LowerCenter},
    {"lowerRight", TextAnchor::LowerRight}};
constexpr Named<FillMethod> kFillMethods[] = {{"horizontal", FillMethod::Horizontal},
                                              {"vertical", FillMethod::Vertical},
                                              {"radial", FillMethod::Radial360}};
// The number for a side depends on the fill method: "left" is 0 for a horizontal fill but 3 for a
// radial one, hence one table per method.
constexpr Named<int> kBarOrigins[] = {{"left", 0}, {"right", 1}};
constexpr Named<int> kColumnOrigins[] = {{"bottom", 0}, {"top", 1}};
constexpr Named<int> kRadialOrigins[] = {{"bottom", 0}, {"right", 1}, {"top", 2}, {"left", 3}};

// Fields every widget may have, then those of each kind.
constexpr std::initializer_list<const char*> kCommon = {"name",   "type",   "anchor",  "position",
                                                        "size",   "centre", "stretch", "span",
                                                        "sameAs", "scale",  "active",  "children"};

// `ok` tells whether the file could be opened. An empty file therefore gives true and an empty
// text, which Parse then refuses as invalid JSON.
std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = bool(in);
    if (!ok) return {};
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

// Stands outside the unnamed namespace because UiLayout names eng::UiLayoutReader as its friend;
// inside, it would be another class without access to the private members.
class UiLayoutReader {
public:
    // Keeps references to `out` and `knownBinding`, so both must outlive the reader. Parse uses it
    // as a temporary within one statement.
    UiLayoutReader(UiLayout& out, std::string_view artRoot, const UiLayout::KnownBinding& knownBinding)
        : out_(out), artRoot_(artRoot), knownBinding_(knownBinding) {}

    void Read(const json& root) {
        if (!root.is_object()) Fail("", "must be an object");
        NoUnknownKeys(root, {"canvas", "widgets"}, {}, "");
        // The canvas is optional, since a panel built under an existing parent needs none. Once
        // given, it must have a name, while its order stays 0 if left out.
        if (const json* c = Opt(root, "canvas")) {
            if (!c->is_object()) Fail("canvas", "must be an object");
            NoUnknownKeys(*c, {"name", "order"}, {}, "canvas");
            UiLayout::Canvas canvas;
            const json* name = Opt(*c, "name");
            if (!name) Fail("canvas.name", "is missing");
            canvas.name = Str(*name, "canvas.name");
            if (const json* o = Opt(*c, "order")) {
                if (!o->is_number_integer()) Fail("canvas.order", "must be a whole number");
                canvas.order = o->get<int>();
            }
            out_.canvas_ = canvas;
        }
        // Required even when there is nothing to show; an empty array is accepted.
        const json* ws = Opt(root, "widgets");
        if (!ws) Fail("widgets", "is missing");
        out_.widgets_ = List(*ws, "widgets");
    }

private:
    // Calls One for each element, and One calls List again for "children", so this recursion
    // follows the nesting of the file.
    std::vector<UiLayout::Widget> List(const json& ws, const std::string& where) {
        if (!ws.is_array()) Fail(where, "must be an array");
        std::vector<UiLayout::Widget> list;
        for (std::size_t i = 0; i < ws.size(); ++i) {
            UiLayout::Widget w = One(ws[i], At(where, i));
            // `list` holds only the siblings read so far, so a widget cannot name itself, a later
            // one or one at another level. The builder makes widgets in this same order and needs
            // the named one to exist already.
            if (!w.sameAs.empty()) {
                bool found = false;
                for (const UiLayout::Widget& earlier : list) found = found || earlier.name == w.sameAs;
                if (!found) Fail(Join(w.field, "sameAs"), "names no earlier sibling \"" + w.sameAs + "\"");
            }
            list.push_back(std::move(w));
        }
        return list;
    }

    // Stores the path as written, without root or extension. With the root "art", the value
    // "ui/card" is looked up as "art/ui/card.svg".
    void Art(const json& v, const std::string& where, std::string& out) {
        out = Str(v, where);
        if (out.empty()) Fail(where, "must not be empty");
        // A template's art comes from the code that builds it.
        if (artRoot_.empty() || out.find('{') != std::string::npos) return;
        // With an error code, is_regular_file does not throw on a file system error; it returns
        // false and the field is reported like a missing file.
        std::error_code ec;
        const std::filesystem::path file = std::filesystem::path(artRoot_) / (out + ".svg");
        if (!std::filesystem::is_regular_file(file, ec)) Fail(where, "names no art file (" + out + ".svg)");
    }

    // Serves both text widgets and the object form of a button's label. Each field is optional
    // here and keeps its default when absent. The key lists of the callers decide what can occur:
    // "offset" comes only from a label, and "align", "wrap" and "shadow" only from a text widget.
    void Style(const json& w, const std::string& where, UiLayout::TextStyle& t) {
        if (const json* v = Opt(w, "text")) t.text = Str(*v, Join(where, "text"));
        if (const json* v = Opt(w, "fontSize")) {
            t.fontSize = Num(*v, Join(where, "fontSize"));
            if (*t.fontSize <= 0) Fail(Join(where, "fontSize"), "must be above 0");
        }
        if (const json* v = Opt(w, "align")) t.align = Pick(*v, Join(where, "align"), kAligns);
        if (const json* v = Opt(w, "color")) t.color = Colour(*v, Join(where, "color"));
        if (const json* v = Opt(w, "bold")) t.bold = Bool(*v, Join(where, "bold"));
        if (const json* v = Opt(w, "wrap")) t.wrap = Bool(*v, Join(where, "wrap"));
        if (const json* v = Opt(w, "offset")) t.offset = Pair(*v, Join(where, "offset"));
        if (const json* s = Opt(w, "shadow")) {
            const std::string sw = Join(where, "shadow");
            if (!s->is_object()) Fail(sw, "must be an object");
            NoUnknownKeys(*s, {"color", "offset"}, {}, sw);
            // The colour is required because the default is clear, and the builder sets a shadow
            // only if its alpha is above 0.
            const json* c = Opt(*s, "color");
            if (!c) Fail(Join(sw, "color"), "is missing");
            t.shadow.color = Colour(*c, Join(sw, "color"));
            if (const json* o = Opt(*s, "offset")) t.shadow.offset = Pair(*o, Join(sw, "offset"));
        }
    }

    // Reads one widget and its subtree. Name, type and the set of keys are checked first, then the
    // place, the look and at last the children, so a fault in the widget itself is reported before
    // one below it.
    UiLayout::Widget One(const json& w, const std::string& where) {
        if (!w.is_object()) Fail(where, "must be an object");
        UiLayout::Widget out;
        // Kept in the widget so that later messages, from List and CheckBinding, can still say
        // where it stands in the file.
        out.field = where;
        const json* name = Opt(w, "name");
        if (!name) Fail(Join(where, "name"), "is missing");
        out.name = Str(*name, Join(where, "name"));
        if (out.name.empty()) Fail(Join(where, "name"), "must not be empty");
        const json* type = Opt(w, "type");
        if (!type) Fail(Join(where, "type"), "is missing");
        out.kind = Pick(*type, Join(where, "type"), kKinds);
        // These lists are what ties a field to its kind. Most reads further down do not look at
        // the kind, so a key added to a list here is read and stored for that kind as well.
        switch (out.kind) {
            case UiLayout::Kind::Object:
                NoUnknownKeys(w, kCommon, {}, where);
                break;
            case UiLayout::Kind::Image:
                NoUnknownKeys(w, kCommon, {"art", "color", "touches", "fill", "preserveAspect"}, where);
                break;
            case UiLayout::Kind::Text:
                NoUnknownKeys(w, kCommon, {"text", "fontSize", "align", "color", "bold", "wrap", "shadow"},
                              where);
                break;
            case UiLayout::Kind::Button:
                NoUnknownKeys(w, kCommon, {"art", "color", "label", "binding", "handsOverOnSlide"}, where);
                break;
            case UiLayout::Kind::Slider:
                NoUnknownKeys(w, kCommon, {"value", "trackArt", "fillArt", "handleArt"}, where);
                break;
        }

        // Read before "centre", which needs the size to find the corner. Without a size the
        // default of 100 x 100 takes part in that sum. Zero is allowed.
        const json* size = Opt(w, "size");
        if (size) out.size = Pair(*size, Join(where, "size"));
        if (out.size.x < 0 || out.size.y < 0) Fail(Join(where, "size"), "must not be negative");
        const json* anchor = Opt(w, "anchor");
        const json* position = Opt(w, "position");
        const json* centre = Opt(w, "centre");
        const json* sameAs = Opt(w, "sameAs");
        // "centre" sets both anchor and position itself, and "sameAs" takes the whole place from a
        // sibling, so a second source would be ambiguous.
        if (centre && (anchor || position))
            Fail(Join(where, "centre"), "cannot be given with an anchor or a position");
        if (sameAs && (centre || anchor || position || size))
            Fail(Join(where, "sameAs"), "cannot be given with a place of its own");
        if (anchor) out.anchor = Pair(*anchor, Join(where, "anchor"));
        if (position) out.position = Pair(*position, Join(where, "position"));
        if (centre) {
            // Centre in pixels of the 1920 x 1080 view from its top-left corner, y down.
            const Vec2 c = Pair(*centre, Join(where, "centre"));
            // The anchor is also the pivot, so {0, 0} makes the position that of the lower-left
            // corner, with y turned up. Centre [960, 100] with size [200, 50] gives x = 960 - 100
            // = 860 and y = 1080 - 100 - 25 = 955. The offset counts from the parent's corner, so
            // it matches the view only under a parent that starts at the view's lower-left corner.
            out.anchor = {0, 0};
            out.position = {c.x - out.size.x * 0.5f, 1080.0f - c.y - out.size.y * 0.5f};
        }
        // Any one of these is enough, and the others keep their defaults. "sameAs" is not counted
        // here; the builder adds it.
        out.placed = anchor || position || size || centre;
        if (sameAs) out.sameAs = Str(*sameAs, Join(where, "sameAs"));
        if (const json* v = Opt(w, "stretch")) out.stretch = Bool(*v, Join(where, "stretch"));
        // The corners are fractions of the parent: [[0, 0], [0.5, 1]] covers its left half.
        if (const json* v = Opt(w, "span")) {
            const std::string sw = Join(where, "span");
            if (!v->is_array() || v->size() != 2) Fail(sw, "must be two corners [[x, y], [x, y]]");
            out.span = std::make_pair(Pair((*v)[0], At(sw, 0)), Pair((*v)[1], At(sw, 1)));
        }
        // A single number scales both axes alike, so 2 means the same as [2, 2].
        if (const json* v = Opt(w, "scale")) {
            if (v->is_number()) {
                const float s = Num(*v, Join(where, "scale"));
                out.localScale = Vec2{s, s};
            } else {
                out.localScale = Pair(*v, Join(where, "scale"));
            }
        }
        if (const json* v = Opt(w, "active")) out.active = Bool(*v, Join(where, "active"));

        if (const json* v = Opt(w, "art")) Art(*v, Join(where, "art"), out.art);
        // A text's colour belongs to its style and is read by Style below.
        if (const json* v = Opt(w, "color")) {
            if (out.kind != UiLayout::Kind::Text) out.color = Colour(*v, Join(where, "color"));
        }
        if (const json* v = Opt(w, "touches")) out.touches = Bool(*v, Join(where, "touches"));
        if (const json* v = Opt(w, "preserveAspect"))
            out.preserveAspect = Bool(*v, Join(where, "preserveAspect"));
        if (const json* f = Opt(w, "fill")) {
            const std::string fw = Join(where, "fill");
            if (!f->is_object()) Fail(fw, "must be an object");
            NoUnknownKeys(*f, {"method", "origin", "clockwise", "amount"}, {}, fw);
            UiLayout::Fill fill;
            // The method must be known before the origin, because it decides which side names are
            // valid.
            const json* m = Opt(*f, "method");
            if (!m) Fail(Join(fw, "method"), "is missing");
            fill.method = Pick(*m, Join(fw, "method"), kFillMethods);
            if (const json* o = Opt(*f, "origin")) {
                const std::string ow = Join(fw, "origin");
                fill.origin = fill.method == FillMethod::Horizontal ? Pick(*o, ow, kBarOrigins)
                              : fill.method == FillMethod::Vertical ? Pick(*o, ow, kColumnOrigins)
                                                                    : Pick(*o, ow, kRadialOrigins);
            }
            if (const json* c = Opt(*f, "clockwise")) fill.clockwise = Bool(*c, Join(fw, "clockwise"));
            if (const json* a = Opt(*f, "amount")) {
                fill.amount = Num(*a, Join(fw, "amount"));
                if (fill.amount < 0 || fill.amount > 1) Fail(Join(fw, "amount"), "must lie between 0 and 1");
            }
            out.fill = fill;
        }
        if (out.kind == UiLayout::Kind::Text) Style(w, where, out.text);
        // A caption shares the `text` member with text widgets. A plain string sets the words
        // alone; an object may also set size, colour, weight and offset.
        if (const json* l = Opt(w, "label")) {
            const std::string lw = Join(where, "label");
            if (l->is_string()) {
                out.text.text = Str(*l, lw);
            } else {
                if (!l->is_object()) Fail(lw, "must be a string or an object");
                NoUnknownKeys(*l, {"text", "fontSize", "color", "bold", "offset"}, {}, lw);
                if (!Opt(*l, "text")) Fail(Join(lw, "text"), "is missing");
                Style(*l, lw, out.text);
            }
            if (out.text.text.empty()) Fail(lw, "must not be empty (leave it out for no caption)");
            out.hasLabel = true;
        }
        if (const json* v = Opt(w, "binding")) {
            out.binding = Str(*v, Join(where, "binding"));
            // An empty std::function throws when called, so it is tested first; without one, any
            // binding name is accepted.
            if (knownBinding_ && !knownBinding_(out.binding))
                Fail(Join(where, "binding"), "\"" + out.binding + "\" is no key binding");
        }
        if (const json* v = Opt(w, "handsOverOnSlide"))
            out.handsOverOnSlide = Bool(*v, Join(where, "handsOverOnSlide"));
        if (const json* v = Opt(w, "value")) {
            out.value = Num(*v, Join(where, "value"));
            if (out.value < 0 || out.value > 1) Fail(Join(where, "value"), "must lie between 0 and 1");
        }
        if (const json* v = Opt(w, "trackArt")) Art(*v, Join(where, "trackArt"), out.trackArt);
        if (const json* v = Opt(w, "fillArt")) Art(*v, Join(where, "fillArt"), out.fillArt);
        if (const json* v = Opt(w, "handleArt")) Art(*v, Join(where, "handleArt"), out.handleArt);
        if (const json* c = Opt(w, "children")) out.children = List(*c, Join(where, "children"));
        return out;
    }

    UiLayout& out_;
    std::string artRoot_;
    const UiLayout::KnownBinding& knownBinding_;
};

// `source` is not opened here. It only opens the error messages and is kept as the layout's
// source.
UiLayout::LoadResult UiLayout::Parse(std::string_view text, std::string_view source, std::string_view artRoot,
                                     const KnownBinding& knownBinding) {
    LoadResult r;
    const std::string src(source);
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        r.error = src + ": is not valid JSON";
        return r;
    }
    auto layout = std::make_shared<UiLayout>();
    layout->source_ = src;
    try {
        UiLayoutReader(*layout, artRoot, knownBinding).Read(root);
    } catch (const FieldError& e) {
        // For example "ui/hud.json: widgets[0].size: must not be negative". The partly filled
        // layout is dropped on return.
        r.error = src + ": " + e.field + ": " + e.message;
        return r;
    }
    r.layout = std::move(layout);
    return r;
}

UiLayout::LoadResult UiLayout::Load(std::string_view path, std::string_view artRoot,
                                    const KnownBinding& knownBinding) {
    // A path with a leading slash is used as it is. The test for an empty path comes first because
    // front() on an empty view is undefined.
    const std::string file =
        !path.empty() && path.front() == '/' ? std::string(path) : ContentDir::File(path);
    bool ok = false;
    const std::string text = ReadFile(file, ok);
    // Names the path as the caller gave it, not the resolved one.
    if (!ok) return {nullptr, std::string(path) + ": cannot be read"};
    return Parse(text, path, artRoot, knownBinding);
}

namespace {
// Visits a widget before its children, so matches come out in file order. It goes on below a
// match, since a child may carry the same name.
void Collect(const std::vector<UiLayout::Widget>& list, std::string_view name,
             std::vector<const UiLayout::Widget*>& out) {
    for (const UiLayout::Widget& w : list) {
        if (w.name == name) out.push_back(&w);
        Collect(w.children, name, out);
    }
}
}  // namespace

// The pointers refer into this layout, so the caller must keep it alive while using them.
std::vector<const UiLayout::Widget*> UiLayout::FindAll(std::string_view name) const {
    std::vector<const Widget*> out;
    Collect(widgets_, name, out);
    return out;
}

std::string UiLayout::CheckBinding(std::string_view name, Kind kind) const {
    const std::vector<const Widget*> found = FindAll(name);
    const std::string where = source_ + ": " + std::string(name) + ": ";
    if (found.empty()) return where + "is missing (the game finds " + KindName(kind) + " by that name)";
    if (found.size() > 1)
        return where + "names " + std::to_string(found.size()) + " widgets; the game needs exactly one";
    const Widget& w = *found.front();
    // Object asks only that the name exists once. A button also passes as an image, but an image
    // does not pass as a button.
    const bool fits = kind == Kind::Object || w.kind == kind ||
                      // A button is drawn by its own image.
                      (kind == Kind::Image && w.kind == Kind::Button);
    if (!fits)
        return where + "is " + KindName(w.kind) + " at " + w.field + "; the game needs " + KindName(kind);
    return {};
}

// The article is part of the name, so the messages above can insert it as it stands.
const char* UiLayout::KindName(Kind kind) {
    switch (kind) {
        case Kind::Object:
            return "an object";
        case Kind::Image:
            return "an image";
        case Kind::Text:
            return "a text";
        case Kind::Button:
            return "a button";
        case Kind::Slider:
            return "a slider";
    }
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "a widget";
}

}  // namespace eng
