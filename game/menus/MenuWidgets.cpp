/*
 * Wraps the engine's UI builders with the menus' defaults for tint, touch, font and shadow,
 * loading sprites by path; each function returns a reference to the widget it made, so the caller
 * can adjust it further.
 */
#include "game/menus/MenuWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace MenuWidgets {

eng::Image& Picture(eng::GameObject& parent, std::string name, const std::string& sprite,
                    const eng::UiPlace& place) {
    // White is the neutral tint, so the sprite keeps its own colours.
    eng::Image& img =
        eng::CreateImage(parent, std::move(name), place, eng::Color::White(), eng::LoadSprite(sprite));
    img.SetRaycastTarget(false);
    return img;
}

eng::Image& Backdrop(eng::GameObject& parent, std::string name, const std::string& sprite, eng::Color tint) {
    eng::Image& img = eng::CreateImage(parent, std::move(name), {}, tint, eng::LoadSprite(sprite));
    // The image is created with an empty place; this stretch is what sizes it.
    img.rectTransform()->Stretch();
    return img;
}

eng::Text& Caption(eng::GameObject& parent, std::string name, std::string_view text,
                   const eng::UiPlace& place, float size, eng::Color color) {
    eng::Text& t =
        eng::CreateText(parent, std::move(name), place, text, size, eng::TextAnchor::MiddleCenter, color);
    t.SetFontStyle(eng::FontStyle::Bold);
    // With wrapping off, a long caption is not broken to fit the width in place.
    t.SetWrap(false);
    t.SetShadow(kShadow, {3, -3});
    return t;
}

eng::Button& SpriteButton(eng::GameObject& parent, std::string name, const std::string& sprite,
                          const eng::UiPlace& place, std::string_view binding) {
    return eng::CreateButton(parent, std::move(name), place, eng::Color::White(), eng::LoadSprite(sprite), {},
                             binding);
}

}  // namespace MenuWidgets
