/*
 * Show reuses the scene's strip or builds it on its own canvas, then sets the text and restarts
 * the countdown. Update runs that countdown on unscaled time and deactivates the object at zero,
 * and Shown reads an inactive strip as empty.
 */
#include "engine/ui/NoticeStrip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace eng {

NoticeStrip& NoticeStrip::Show(Scene& scene, const std::string& text) {
    NoticeStrip* strip = scene.FindComponent<NoticeStrip>();
    if (!strip) {
        Canvas& canvas = CreateCanvas(scene, "NoticeStrip", kSortingOrder);
        GameObject& root = canvas.gameObject();
        strip = &root.AddComponent<NoticeStrip>();
        Image& band =
            CreateImage(root, "Band", {{0.5f, 0}, {0, 70}, {900, 70}}, {0.08f, 0.09f, 0.12f, 0.85f});
        // Images take touches by default, so without this the band would block widgets under it.
        band.SetRaycastTarget(false);
        strip->text_ = &CreateText(band.gameObject(), "Text", {}, "", 34, TextAnchor::MiddleCenter);
    }
    strip->text_->SetText(text);
    // A notice arriving one second into another gets the full 3 seconds, not the remaining 2.
    strip->left_ = kSeconds;
    strip->gameObject().SetActive(true);
    return *strip;
}

std::string NoticeStrip::Shown(const Scene& scene) {
    const NoticeStrip* strip = scene.FindComponent<NoticeStrip>();
    return strip && strip->gameObject().activeSelf() && strip->text_ ? strip->text_->text() : "";
}

void NoticeStrip::Update() {
    left_ -= Time::unscaledDeltaTime();
    if (left_ <= 0) gameObject().SetActive(false);
}

}  // namespace eng
