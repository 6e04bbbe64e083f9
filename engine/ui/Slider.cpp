/*
 * Maps a pointer position along a track to a value from 0 to 1. Both setters and drags end in Set,
 * which moves the visuals before listeners run.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
    // NaN would pass through clamp and never equal the stored value, so it becomes 0 first.
    v = std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    if (fill_) {
        fill_->SetAnchorMin({0, fill_->anchorMin().y});
        fill_->SetAnchorMax({value_, fill_->anchorMax().y});
    }
    if (handle_) {
        handle_->SetAnchorMin({value_, handle_->anchorMin().y});
        handle_->SetAnchorMax({value_, handle_->anchorMax().y});
    }
}

void Slider::SetFromPointer(Vec2 canvasPos) {
    // The track is the parent of the fill (or of the handle), else the slider itself.
    const RectTransform* track = nullptr;
    // The fill's parent is tried first, then the handle's.
    for (RectTransform* r : {fill_, handle_}) {
        if (!r || track) continue;
        if (GameObject* p = r->gameObject().parent()) track = p->GetComponent<RectTransform>();
    }
    if (!track) track = gameObject().GetComponent<RectTransform>();
    if (!track) return;
    const Rect area = track->canvasRect();
    if (area.w <= 0) return;
    // A track at x 100, 200 wide, touched at 150 gives 0.25; positions beyond the ends are
    // clamped.
    SetValue((canvasPos.x - area.x) / area.w);
}

}  // namespace eng
