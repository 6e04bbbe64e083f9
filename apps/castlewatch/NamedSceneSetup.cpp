/*
 * Fills the registry of named scenes that can be opened by name, and adds a gallery section
 * showing the UI widgets. RegisterNamedScenes must run before a name is looked up, as RunGame does
 * before it checks --scene. BuildWidgetSection is only handed over there; the gallery calls it
 * with a scene and the band to fill.
 */
#include "apps/castlewatch/NamedSceneSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/NamedScenes.h"
#include "engine/platform/ads/AdsPreview.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/scenes/GameScenes.h"
#include "game/screenshots/RigPreviewScenes.h"
#include "game/screenshots/ScreenRecipes.h"

namespace {

using namespace eng;

// One sample of each UI widget, laid out in the gallery band it is given.
void BuildWidgetSection(Scene& scene, Rect area) {
    Canvas& canvas = CreateCanvas(scene, "Gallery widgets", 10);
    GameObject& root = canvas.gameObject();
    // The band is given top-down in reference pixels; canvas units start at the lower left.
    auto place = [&](float x, float yTop, float w, float h) {
        // Turns a distance from the band's top into a lower edge measured from the bottom of a
        // 1080-unit canvas. With area.y 100, yTop 0 and h 200 the result is 780, so the widget's
        // top lies at 980, which is 100 below the canvas top.
        return UiPlace{{0, 0}, {area.x + x, 1080 - (area.y + yTop) - h}, {w, h}};
    };
    auto sprite = [](const char* path) { return SpriteStore::Main().Load(path); };
    const Color caption{0.85f, 0.87f, 0.9f, 1};
    // The 30 units kept free hold the 28-unit captions placed at yTop = h.
    float h = area.h - 30;

    CreateButton(root, "Button", place(0, 0, h, h), Color::White(), sprite("Graphic/UI/Buttons/btn-Jump"));
    CreateText(root, "Button caption", place(0, h, h, 28), "Button", 20, TextAnchor::MiddleCenter, caption);

    Image& cover = CreateImage(root, "Radial", place(h + 20, 0, h, h), Color::White(),
                               sprite("Graphic/UI/Buttons/btn-Skill1"));
    // A child of the skill picture and of equal size, so the dark cover lies exactly over it; the
    // fill then leaves 0.35 of the circle covered.
    Image& drain = CreateImage(cover.gameObject(), "Cover", {{0.5f, 0.5f}, {}, {h, h}}, {0, 0, 0, 0.6f},
                               sprite("Graphic/UI/Buttons/btn-Cover-130"));
    drain.SetFilled(FillMethod::Radial360, static_cast<int>(RadialOrigin::Top), true, 0.35f);
    CreateText(root, "Radial caption", place(h + 20, h, h, 28), "radial 0.35", 20, TextAnchor::MiddleCenter,
               caption);

    // The second square ends at 2h + 20, which leaves a gap of 30. From here on `x` is the left
    // edge of the current column.
    float x = 2 * h + 50;
    Image& bar = CreateImage(root, "Horizontal", place(x, 20, 260, 36), {0.9f, 0.25f, 0.25f, 1});
    bar.SetFilled(FillMethod::Horizontal, static_cast<int>(FillOrigin::Left), true, 0.65f);
    CreateImage(root, "Horizontal back", place(x, 20, 260, 36), {1, 1, 1, 0.12f});
    CreateText(root, "Horizontal caption", place(x, 60, 260, 28), "horizontal 0.65", 20,
               TextAnchor::MiddleCenter, caption);
    CreateSlider(root, "Slider", place(x, 100, 260, 40), 0.6f);
    CreateText(root, "Slider caption", place(x, 140, 260, 28), "slider 0.6", 20, TextAnchor::MiddleCenter,
               caption);

    // The bars are 260 wide, plus a gap of 30.
    x += 290;
    CreateImage(root, "Vertical back", place(x, 0, 40, h), {1, 1, 1, 0.12f});
    Image& column = CreateImage(root, "Vertical", place(x, 0, 40, h), {0.3f, 0.75f, 0.95f, 1});
    column.SetFilled(FillMethod::Vertical, static_cast<int>(FillOrigin::Bottom), true, 0.4f);
    // The caption is wider than its column: 120 units starting 40 to the left keep it centred on
    // the 40-unit bar.
    CreateText(root, "Vertical caption", place(x - 40, h, 120, 28), "vertical 0.4", 20,
               TextAnchor::MiddleCenter, caption);

    // Clears that caption, which reaches 80 units right of the old `x`, by 10.
    x += 90;
    if (x + 200 <= area.w) {
        CreateButton(root, "Wide button", place(x, 10, 220, 70), Color::White(),
                     sprite("Graphic/UI/Buttons/btn-Wide-green"), "Play");
        CreateText(root, "Text sample", place(x, 100, 240, 50), "Text 36", 36, TextAnchor::MiddleLeft,
                   {1, 0.85f, 0.3f, 1});
    }
}

}  // namespace

void RegisterNamedScenes() {
    // Later calls do nothing, so more than one caller may ask for the scenes without registering
    // them twice.
    static bool done = false;
    if (done) return;
    done = true;
    eng::NamedScenes::RegisterBuiltIns();
    eng::Gallery::AddSection("UI widgets", BuildWidgetSection);
    eng::ads::RegisterAdsPreviewScenes();
    RegisterRigPreviewScenes();
    RegisterGameScenes();
    ScreenRecipes::Register();
}
