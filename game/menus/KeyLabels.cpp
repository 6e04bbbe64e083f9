/*
 * Start walks the canvas once, gives each bound button a plate with a text, and stores its
 * keyboard and pad labels in a Tag. Refresh then picks the label for the device used last, sizes
 * the plate to it and sets which plates are visible. Update calls Refresh again only when the
 * device count or the hideWhile answer has changed, so a quiet frame costs two comparisons and no
 * layout.
 */
#include "game/menus/KeyLabels.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputDevice.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/services/BindingLabels.h"

namespace {

// Dark enough behind white text for any art under it.
constexpr eng::Color kPlate{0.13f, 0.09f, 0.06f, 0.92f};
constexpr float kFontSize = 26;
// Also the least width, so a one-letter tag is square.
constexpr float kHeight = 38;

// Goes depth first through the object and all its descendants. A button with no binding is passed
// over, but its children are still searched.
void CollectButtons(eng::GameObject& o, std::vector<eng::Button*>& out) {
    if (auto* b = o.GetComponent<eng::Button>(); b && !b->binding().empty()) out.push_back(b);
    for (std::size_t i = 0; i < o.childCount(); ++i) CollectButtons(o.GetChild(i), out);
}

}  // namespace

void KeyLabels::Start() {
    std::vector<eng::Button*> buttons;
    CollectButtons(gameObject(), buttons);
    tags.clear();
    for (eng::Button* b : buttons) {
        Tag t;
        t.button = &b->gameObject();
        t.texts[0] = BindingLabels::For(b->binding(), eng::InputDevice::Keyboard);
        t.texts[1] = BindingLabels::For(b->binding(), eng::InputDevice::Pad);
        // With no label for either device there would never be anything to show, so no plate is
        // made.
        if (t.texts[0].empty() && t.texts[1].empty()) continue;
        const float w = kHeight;
        // On the button's lower edge, so the art above stays whole.
        eng::Image& plate =
            eng::CreateImage(b->gameObject(), "keyLabel", {{0.5f, 0}, {0, -8}, {w, kHeight}}, kPlate);
        // Plate and text both let touches through; otherwise the tag would block the lower edge of
        // its own button.
        plate.SetRaycastTarget(false);
        t.plate = &plate.gameObject();
        t.text = &eng::CreateText(plate.gameObject(), "text", {{0.5f, 0.5f}, {0, 0}, {w, kHeight}}, "",
                                  kFontSize, eng::TextAnchor::MiddleCenter);
        t.text->SetFontStyle(eng::FontStyle::Bold);
        t.text->SetWrap(false);
        t.text->SetRaycastTarget(false);
        tags.push_back(std::move(t));
    }
    deviceChanges = eng::InputDeviceChanges();
    // Must be set before Refresh, which reads it. An empty hideWhile means never hidden.
    hidden = hideWhile && hideWhile();
    Refresh();
}

void KeyLabels::Refresh() {
    const eng::InputDevice d = eng::LastInputDevice();
    for (Tag& t : tags) {
        // Touch falls to the keyboard label here, but the next test keeps the tag off in that
        // case.
        const std::string& s = d == eng::InputDevice::Pad ? t.texts[1] : t.texts[0];
        const bool on = !hidden && d != eng::InputDevice::Touch && !s.empty();
        if (on) {
            t.text->SetText(s);
            // An estimate of 15 units a character plus 16 of margin: "E" gives 31 and is raised to
            // 38, "Space" gives 91.
            const float w = std::max(kHeight, 15.0f * static_cast<float>(s.size()) + 16);
            t.plate->GetComponent<eng::RectTransform>()->SetSizeDelta({w, kHeight});
            // The text box follows the plate's width, which keeps the label centred on it.
            t.text->gameObject().GetComponent<eng::RectTransform>()->SetSizeDelta({w, kHeight});
        }
        t.plate->SetActive(on);
    }
}

void KeyLabels::Update() {
    const bool hide = hideWhile && hideWhile();
    // Both remembered values are updated below before the redraw, so one change causes one
    // Refresh.
    if (eng::InputDeviceChanges() == deviceChanges && hide == hidden) return;
    deviceChanges = eng::InputDeviceChanges();
    hidden = hide;
    Refresh();
}

// Matches by object identity, not by name. A button that got no tag in Start gives nullptr.
const eng::Text* KeyLabels::LabelOf(const eng::GameObject& button) const {
    for (const Tag& t : tags)
        if (t.button == &button) return t.text;
    return nullptr;
}
