/*
 * Builds the loading picture as one tree: canvas, backdrop, then emblem, caption and bar frame,
 * with the fill inside the frame. The caller gets back the backdrop, to show or hide it all, and
 * the fill, to report progress.
 */
#include "game/menus/LoadingPanel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuWidgets.h"

namespace LoadingPanel {

// Above the HUD (10) and every menu and level panel.
constexpr int kSortingOrder = 100;

const std::string kBackground = MenuWidgets::kLoading + "loading-bg";
const std::string kEmblem = MenuWidgets::kLoading + "emblem";
const std::string kBarFrame = MenuWidgets::kLoading + "loadbar-frame";
const std::string kBarFill = MenuWidgets::kLoading + "loadbar-fill";

// Lists the same four constants that Build uses; a picture added there belongs here too.
std::vector<std::string> ArtPaths() { return {kBackground, kEmblem, kBarFrame, kBarFill}; }

Parts Build(eng::Scene& scene, bool shown) {
    using namespace MenuWidgets;
    eng::Canvas& canvas = eng::CreateCanvas(scene, "LoadingCanvas", kSortingOrder);
    // The picture takes every touch while a scene loads.
    eng::Image& bg = Backdrop(canvas.gameObject(), "imgLoadBG", kBackground);
    eng::GameObject& root = bg.gameObject();
    Picture(root, "emblem", kEmblem, Centered(0, 150, 400, 400));
    Caption(root, "txtLoading", "Loading...", Centered(0, -318, 600, 70), 42);
    eng::Image& frame = Picture(root, "loadbar-frame", kBarFrame, Centered(0, -380, 960, 68));
    // Centred in its frame, the 912 by 36 fill leaves a border of 24 at each end and 16 above and
    // below.
    eng::Image& bar = Picture(frame.gameObject(), "imgLoadBar", kBarFill, Centered(0, 0, 912, 36));
    // The bar starts empty and grows from its left edge as the fill amount rises.
    bar.SetFilled(eng::FillMethod::Horizontal, static_cast<int>(eng::FillOrigin::Left), true, 0);
    root.SetActive(shown);
    return {&root, &bar};
}

}  // namespace LoadingPanel
