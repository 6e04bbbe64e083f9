/*
 * Makes live UI objects from a layout that has been read. Under builds below an existing object,
 * and OnCanvas first creates a canvas and then calls Under on it. Both rely on Make, which creates
 * one widget through the UiBuilder helpers, applies the settings those do not take, records the
 * object and then goes on to the children. Widgets are made in file order, which "sameAs" depends
 * on, and Find searches the record by the names after "{key}" replacement.
 */
#include "engine/ui/UiLayoutBuild.h"

#include "engine/core/Scene.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace eng {

namespace {

// An empty path gives an empty sprite, which an image shows as a flat colour.
Sprite Art(const std::string& path) { return path.empty() ? Sprite{} : LoadSprite(path); }

// Applies only what the layout sets and leaves the rest as the widget was created. The font size
// matters for captions, because CreateButton takes none.
void Restyle(Text& t, const UiLayout::TextStyle& s) {
    if (s.fontSize) t.SetFontSize(*s.fontSize);
    if (s.bold) t.SetFontStyle(FontStyle::Bold);
    if (s.wrap) t.SetWrap(*s.wrap);
    if (s.shadow.color.a > 0) t.SetShadow(s.shadow.color, s.shadow.offset);
}

// `text` with every "{key}" of `values` replaced.
std::string Fill(const std::string& text, const UiLayoutBuild::Values& values) {
    if (values.empty() || text.find('{') == std::string::npos) return text;
    std::string out = text;
    // The key is searched for as it stands, so it must include its braces: "{id}" with value
    // "sword" turns "card_{id}" into "card_sword". The search resumes after the inserted value, so
    // a value that contains its own key does not loop forever.
    for (const auto& [key, value] : values)
        for (std::size_t at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
            out.replace(at, key.size(), value);
    return out;
}

// A missing part or an empty path leaves the look that CreateSlider gave it.
void Reskin(GameObject* part, const std::string& art) {
    if (!part || art.empty()) return;
    if (auto* img = part->GetComponent<Image>()) img->SetSprite(LoadSprite(art));
}

}  // namespace

// A null layout makes nothing but still sets the root, and Find then returns null for every name.
UiLayoutBuild UiLayoutBuild::Under(std::shared_ptr<const UiLayout> layout, GameObject& parent,
                                   const Values& values) {
    UiLayoutBuild b;
    b.layout_ = std::move(layout);
    b.root_ = &parent;
    if (b.layout_)
        for (const UiLayout::Widget& w : b.layout_->widgets()) b.Make(w, parent, values);
    return b;
}

UiLayoutBuild UiLayoutBuild::OnCanvas(std::shared_ptr<const UiLayout> layout, Scene& scene) {
    // Copied before `layout` is moved from two lines down. A null layout, or one without a canvas,
    // gets an empty name and order 0.
    const UiLayout::Canvas c = layout && layout->canvas() ? *layout->canvas() : UiLayout::Canvas{};
    Canvas& canvas = CreateCanvas(scene, c.name, c.order);
    UiLayoutBuild b = Under(std::move(layout), canvas.gameObject());
    b.canvas_ = &canvas;
    return b;
}

// With repeated names the first one made wins; null if there is none.
GameObject* UiLayoutBuild::Find(std::string_view name) const {
    for (const auto& [n, o] : made_)
        if (n == name) return o;
    return nullptr;
}

void UiLayoutBuild::Make(const UiLayout::Widget& w, GameObject& parent, const Values& values) {
    const std::string name = Fill(w.name, values);
    UiPlace place{w.anchor, w.position, w.size};
    // The place is read from the live sibling, whose name already has its keys replaced, so the
    // wanted name is filled in the same way before comparing.
    if (!w.sameAs.empty()) {
        // The latest sibling of that name: the one just made before this widget.
        for (std::size_t i = parent.childCount(); i-- > 0;) {
            GameObject& sibling = parent.GetChild(i);
            if (sibling.name() != Fill(w.sameAs, values)) continue;
            if (const auto* rt = sibling.GetComponent<RectTransform>())
                place = {rt->anchorMin(), rt->anchoredPosition(), rt->sizeDelta()};
            break;
        }
    }
    // Matters only for plain objects, which fill the parent when unplaced. The other kinds are
    // created with `place` in any case, by default 100 x 100 at the parent's centre.
    const bool placed = w.placed || !w.sameAs.empty();
    GameObject* made = nullptr;
    switch (w.kind) {
        case UiLayout::Kind::Object:
            made = placed && !w.stretch ? &CreateUiObject(parent, name, place).gameObject()
                                        : &CreateUiObject(parent, name).gameObject();
            break;
        case UiLayout::Kind::Image: {
            Image& img = CreateImage(parent, name, place, w.color, Art(Fill(w.art, values)));
            if (w.touches) img.SetRaycastTarget(*w.touches);
            if (w.preserveAspect) img.SetPreserveAspect(true);
            if (w.fill) img.SetFilled(w.fill->method, w.fill->origin, w.fill->clockwise, w.fill->amount);
            made = &img.gameObject();
            break;
        }
        case UiLayout::Kind::Text: {
            // 32 is the size for a text that gives none.
            Text& t = CreateText(parent, name, place, Fill(w.text.text, values), w.text.fontSize.value_or(32),
                                 w.text.align, w.text.color);
            Restyle(t, w.text);
            made = &t.gameObject();
            break;
        }
        case UiLayout::Kind::Button: {
            Button& b = CreateButton(parent, name, place, w.color, Art(Fill(w.art, values)),
                                     w.hasLabel ? Fill(w.text.text, values) : "", w.binding);
            b.SetHandsOverOnSlide(w.handsOverOnSlide);
            // CreateButton names its caption child "Label"; the style has to be applied through
            // it.
            if (GameObject* caption = w.hasLabel ? b.gameObject().FindChild("Label") : nullptr) {
                if (auto* t = caption->GetComponent<Text>()) {
                    Restyle(*t, w.text);
                    // White is also the value when no colour was given, so it leaves the caption's
                    // colour from CreateButton alone.
                    if (w.text.color != Color::White()) t->SetColor(w.text.color);
                }
                if (w.text.offset)
                    if (auto* rt = caption->GetComponent<RectTransform>())
                        rt->SetAnchoredPosition(*w.text.offset);
            }
            made = &b.gameObject();
            break;
        }
        case UiLayout::Kind::Slider: {
            Slider& s = CreateSlider(parent, name, place, w.value);
            Reskin(s.gameObject().FindChild("Background"), w.trackArt);
            if (s.fillRect()) Reskin(&s.fillRect()->gameObject(), w.fillArt);
            if (s.handleRect()) Reskin(&s.handleRect()->gameObject(), w.handleArt);
            made = &s.gameObject();
            break;
        }
    }
    // Comes after creation and so overrides the place given there. A span is applied later still
    // and replaces these anchors.
    if (w.stretch)
        if (auto* rt = made->GetComponent<RectTransform>()) rt->Stretch();
    if (w.span)
        if (auto* rt = made->GetComponent<RectTransform>()) {
            rt->SetAnchors(w.span->first, w.span->second);
            // With no size of its own beyond the anchors, the widget is exactly as large as the
            // spanned part of the parent.
            rt->SetSizeDelta({});
        }
    if (w.localScale) made->transform().SetLocalScale({w.localScale->x, w.localScale->y, 1});
    // Recorded before the children, so Find returns a parent ahead of a descendant with the same
    // name.
    made_.emplace_back(name, made);
    for (const UiLayout::Widget& child : w.children) Make(child, *made, values);
    // Done last, so the whole subtree is built before the widget is switched off.
    if (!w.active) made->SetActive(false);
}

}  // namespace eng
