/*
 * Puts a 120 by 24 unit canvas above an owner object and lays a frame and a fill image on it. The
 * owner's own scale is divided out of the holder's offset and scale, so the height and width
 * arguments hold in world units whatever size the owner has. The caller gets the fill image back
 * and drives the bar through it.
 */
#include "game/scenes/WorldBar.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/scenes/SceneValues.h"

namespace SceneCommon {

eng::Image& WorldBar(eng::Scene& scene, eng::GameObject& owner, float height, float width,
                     std::string_view fill, eng::Canvas** canvasOut) {
    eng::GameObject& holder = scene.CreateObject("Canvas", &owner);
    eng::Vec3 ls = owner.transform().lossyScale();
    // A scale of nearly zero counts as 1, which keeps the divisions below finite.
    const float ownerScale = std::abs(ls.x) > 1e-4f ? std::abs(ls.x) : 1.0f;
    const float ownerScaleY = std::abs(ls.y) > 1e-4f ? std::abs(ls.y) : 1.0f;
    holder.transform().SetLocalPosition({0, height / ownerScaleY, 0});
    // Canvas units to world units: width 1.2 gives 0.01 a unit, and under an owner scaled by 2 the
    // local scale is 0.005, so 120 units still span 1.2.
    const float unit = width / 120.0f;
    holder.transform().SetLocalScale({unit / ownerScale, unit / ownerScaleY, 1});
    auto& canvas = holder.AddComponent<eng::Canvas>();
    canvas.SetRenderMode(eng::Canvas::RenderMode::WorldSpace);
    // Over every character, so a bar is never lost behind the next enemy's helmet.
    canvas.SetSortingOrder(SceneValues::kEffectOrder - 100);
    canvas.SetReferenceResolution({120, 24});
    holder.AddComponent<eng::RectTransform>().SetSizeDelta({120, 24});
    eng::Image& frame = eng::CreateImage(holder, "Frame", {{0, 0}, {0, 0}, {120, 24}}, eng::Color::White(),
                                         eng::LoadSprite(std::string("Graphic/UI/HUD/") + "minibar-frame"));
    frame.SetRaycastTarget(false);
    eng::Image& bar = eng::CreateImage(holder, "HealthBar", {{0, 0}, {6, 6}, {108, 12}}, eng::Color::White(),
                                       eng::LoadSprite(std::string("Graphic/UI/HUD/") + std::string(fill)));
    bar.SetRaycastTarget(false);
    bar.SetFilled(eng::FillMethod::Horizontal, static_cast<int>(eng::FillOrigin::Left), true, 1);
    if (canvasOut) *canvasOut = &canvas;
    return bar;
}

}  // namespace SceneCommon
