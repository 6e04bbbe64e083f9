/*
 * Matches the ribbon's image to the text's active flag, leaving the ribbon object itself active.
 */
#include "game/scenes/BannerRibbon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void BannerRibbon::LateUpdate() {
    if (!text) return;
    if (auto* img = gameObject().GetComponent<eng::Image>()) img->SetEnabled(text->activeSelf());
}
