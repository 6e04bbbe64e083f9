/*
 * Builds widget trees out of small steps. Apart from CreateCanvas, which makes a top-level object,
 * the helpers create a child under the given parent, add components and return the main one for
 * further setup. Images and texts start from a placed CreateUiObject; buttons and sliders are put
 * together from those pieces.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace eng {

Canvas& CreateCanvas(Scene& scene, std::string name, int sortingOrder) {
    GameObject& o = scene.CreateObject(std::move(name));
    o.AddComponent<RectTransform>().Stretch();
    Canvas& c = o.AddComponent<Canvas>();
    c.SetSortingOrder(sortingOrder);
    return c;
}

// The new object joins the parent's own scene and stretches over the parent until a caller places
// it otherwise.
RectTransform& CreateUiObject(GameObject& parent, std::string name) {
    GameObject& o = parent.scene().CreateObject(std::move(name), &parent);
    RectTransform& rt = o.AddComponent<RectTransform>();
    rt.Stretch();
    return rt;
}

RectTransform& CreateUiObject(GameObject& parent, std::string name, const UiPlace& place) {
    RectTransform& rt = CreateUiObject(parent, std::move(name));
    rt.Place(place.anchor, place.position, place.size);
    return rt;
}

Image& CreateImage(GameObject& parent, std::string name, const UiPlace& place, Color color, Sprite sprite) {
    RectTransform& rt = CreateUiObject(parent, std::move(name), place);
    Image& img = rt.gameObject().AddComponent<Image>();
    img.SetColor(color);
    img.SetSprite(std::move(sprite));
    return img;
}

Text& CreateText(GameObject& parent, std::string name, const UiPlace& place, std::string_view text,
                 float fontSize, TextAnchor alignment, Color color) {
    RectTransform& rt = CreateUiObject(parent, std::move(name), place);
    Text& t = rt.gameObject().AddComponent<Text>();
    t.SetText(text);
    t.SetFontSize(fontSize);
    t.SetAlignment(alignment);
    t.SetColor(color);
    return t;
}

Button& CreateButton(GameObject& parent, std::string name, const UiPlace& place, Color color, Sprite sprite,
                     std::string_view label, std::string_view binding) {
    Image& img = CreateImage(parent, std::move(name), place, color, std::move(sprite));
    GameObject& o = img.gameObject();
    Button& b = o.AddComponent<Button>();
    b.SetTargetGraphic(&img);
    b.SetBinding(binding);
    // An empty label makes no child. The caption's size follows the button's height, so a button
    // 100 units high gets text of size 36; Stretch then replaces the default place passed here.
    if (!label.empty()) {
        Text& t = CreateText(o, "Label", {}, label, place.size.y * 0.36f, TextAnchor::MiddleCenter);
        t.rectTransform()->Stretch();
        t.SetWrap(false);
    }
    return b;
}

Slider& CreateSlider(GameObject& parent, std::string name, const UiPlace& place, float value, Color track,
                     Color fill, Color handle) {
    RectTransform& root = CreateUiObject(parent, std::move(name), place);
    GameObject& o = root.gameObject();

    // The background takes the touches for the whole slider.
    Image& bg = CreateImage(o, "Background", {}, track);
    // Anchors from 0.3 to 0.7 span the middle 40% of the height: 20 units of a slider 50 high. The
    // size delta is cleared because CreateImage has just applied the default 100 by 100 place.
    bg.rectTransform()->SetAnchors({0, 0.3f}, {1, 0.7f});
    bg.rectTransform()->SetSizeDelta({});

    RectTransform& area = CreateUiObject(o, "Fill Area");
    area.SetAnchors({0, 0.3f}, {1, 0.7f});
    area.SetSizeDelta({});
    Image& fillImg = CreateImage(area.gameObject(), "Fill", {}, fill);
    fillImg.rectTransform()->SetAnchors({0, 0}, {0, 1});
    fillImg.rectTransform()->SetSizeDelta({});
    // A touch on the fill goes through to Background, from which the search up the parents reaches
    // the Slider on the root.
    fillImg.SetRaycastTarget(false);

    RectTransform& handleArea = CreateUiObject(o, "Handle Slide Area");
    Image& handleImg = CreateImage(handleArea.gameObject(), "Handle", {}, handle);
    handleImg.rectTransform()->SetAnchors({0, 0}, {0, 1});
    // The handle's width comes from the slider's height: 50 units high gives 30 wide.
    handleImg.rectTransform()->SetSizeDelta({place.size.y * 0.6f, 0});

    Slider& s = o.AddComponent<Slider>();
    s.SetTargetGraphic(&handleImg);
    s.SetFillRect(fillImg.rectTransform());
    s.SetHandleRect(handleImg.rectTransform());
    s.SetValueWithoutNotify(value);
    return s;
}

}  // namespace eng
