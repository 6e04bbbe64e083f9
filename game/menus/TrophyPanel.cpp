/*
 * Builds the trophy screen once and leaves its state to TrophiesManager. Build makes the backdrop,
 * panel, ribbon and close button, and calls Trophy twice per stage for the picture, cover and
 * texts. Trophy stores each cover and caption in the manager's fields, which is how the manager
 * reaches them later. Nothing here decides which trophies are won.
 */
#include "game/menus/TrophyPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/TrophiesManager.h"

namespace TrophyPanel {
namespace {

using namespace MenuWidgets;

constexpr float kColumnStep = 270;
constexpr float kTrophyW = 170, kTrophyH = 185;
// The rows must leave room for the texts between them: a normal trophy's caption is centred at 190
// - 130 = 60 and its two lines at 1, reaching down to -31, while the hard picture starts at -67.5.
constexpr float kNormalRowY = 190, kHardRowY = -160;
constexpr float kCaptionGap = 130;
// From a caption's centre down to the centre of the two lines under it.
constexpr float kHowGap = 59;
constexpr eng::Color kPlate{0.17f, 0.11f, 0.08f, 0.85f};

// Stage must be 1..5, since the field lookups return nullptr outside that range and are
// dereferenced unchecked.
void Trophy(eng::GameObject& panel, TrophiesManager& trophies, int stage, bool hard) {
    const std::string s = std::to_string(stage);
    const std::string kind = hard ? "Hard" : "Normal";
    // Stage 3 takes the middle column; stages 1 to 5 land at x = -540, -270, 0, 270 and 540.
    const float x = kColumnStep * static_cast<float>(stage - 3);
    const float y = hard ? kHardRowY : kNormalRowY;
    eng::Image& picture =
        Picture(panel, "imgTrophy" + s + kind, kTrophies + "trophy" + s + (hard ? "-hard" : "-normal"),
                Centered(x, y, kTrophyW, kTrophyH));
    // Being a child of the picture at offset zero and of equal size, the cover lies exactly over
    // it.
    eng::Image& cover = Picture(picture.gameObject(), "imgTrophy" + s + kind + "Disable",
                                kTrophies + "trophy-locked", Centered(0, 0, kTrophyW, kTrophyH));
    *trophies.DisableField(stage, hard) = &cover.gameObject();

    // A dark plate keeps both caption colours readable on the parchment.
    eng::Image& plate =
        eng::CreateImage(panel, "plate" + s + kind, Centered(x, y - kCaptionGap, 250, 54), kPlate);
    plate.SetRaycastTarget(false);
    *trophies.CaptionField(stage, hard) =
        &Caption(plate.gameObject(), "txtTrophy" + s + kind, hard ? "STAGE " + s + " HARD" : "STAGE " + s,
                 Centered(0, 0, 250, 54), 27);
    // How it is won, dark on the parchment under its name.
    eng::Text& how =
        eng::CreateText(panel, "txtHow" + s + kind, Centered(x, y - kCaptionGap - kHowGap, 260, 64),
                        hard ? "3 stars on every\nlevel of stage " + s : "Win every level\nof stage " + s, 24,
                        eng::TextAnchor::MiddleCenter, {0.17f, 0.11f, 0.08f, 1});
    how.SetFontStyle(eng::FontStyle::Bold);
}

}  // namespace

eng::GameObject& Build(eng::GameObject& parent, TrophiesManager& trophies, MenuManager* menu) {
    eng::Image& screen = Backdrop(parent, "imgTrophy", kPanels + "dim", {1, 1, 1, 0.85f});
    eng::GameObject& root = screen.gameObject();
    eng::Image& panel = Picture(root, "panel", kPanels + "panel-large", Centered(0, -20, 1500, 900));
    eng::GameObject& p = panel.gameObject();
    // Low enough that the banner advertisement leaves the ribbon whole.
    Picture(p, "ribbon", kPanels + "ribbon-red", Centered(0, 405, 700, 130));
    Caption(p, "title", "TROPHIES", Centered(0, 413, 640, 100), 56);
    for (int stage = 1; stage <= TrophiesManager::kStages; ++stage) {
        Trophy(p, trophies, stage, false);
        Trophy(p, trophies, stage, true);
    }
    eng::Button& close =
        SpriteButton(p, "btnClose", kButtons + "btn-Close", Centered(700, 400, 100, 100), "Close");
    // The handler keeps the raw menu pointer, so the menu must outlive the button. Without a menu
    // the button is drawn but has no listener.
    if (menu) close.onClick.AddListener([menu] { menu->OnButtonClosePanelPressed("Trophy"); });
    root.AddComponent<eng::FocusScope>().back = {&close};
    root.SetActive(false);
    return root;
}

}  // namespace TrophyPanel
