#include "game/menus/StageMapPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/MenuManager.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/ShopTexts.h"
#include "game/menus/ShopWidgets.h"
#include "game/menus/UILevelsManager.h"
#include "game/profile/KnightInfosController.h"

namespace StageMapPanel {
namespace {

using namespace MenuWidgets;

constexpr float kButtonSize = 104;
constexpr float kStarSize = 34;
// The road's share used by the buttons: clear of the screen edge at its start and of the
// castle at its end.
constexpr float kRoadStart = 0.02f;
constexpr float kRoadEnd = 0.905f;

// The road of the stage pictures: four cubic curves, in picture pixels (y down).
constexpr eng::Vec2 kRoad[4][4] = {
    {{120, 980}, {400, 900}, {300, 760}, {600, 780}},
    {{600, 780}, {900, 800}, {800, 620}, {1100, 640}},
    {{1100, 640}, {1400, 660}, {1300, 880}, {1600, 860}},
    {{1600, 860}, {1800, 850}, {1820, 720}, {1800, 640}},
};

eng::Vec2 RoadPoint(int seg, float t) {
    const eng::Vec2* p = kRoad[seg];
    const float u = 1 - t;
    const float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p[0].x + b * p[1].x + c * p[2].x + d * p[3].x,
            a * p[0].y + b * p[1].y + c * p[2].y + d * p[3].y};
}

std::array<eng::Vec2, 15> ComputeSpots() {
    constexpr int kSteps = 256;
    std::array<eng::Vec2, 4 * kSteps + 1> pts{};
    for (int s = 0; s < 4; ++s)
        for (int k = 0; k < kSteps; ++k) pts[s * kSteps + k] = RoadPoint(s, static_cast<float>(k) / kSteps);
    pts.back() = kRoad[3][3];
    std::array<float, pts.size()> length{};
    for (std::size_t i = 1; i < pts.size(); ++i)
        length[i] = length[i - 1] + std::hypot(pts[i].x - pts[i - 1].x, pts[i].y - pts[i - 1].y);

    std::array<eng::Vec2, 15> spots{};
    std::size_t j = 0;
    for (int i = 0; i < 15; ++i) {
        const float want =
            length.back() * (kRoadStart + (kRoadEnd - kRoadStart) * static_cast<float>(i) / 14);
        while (j + 1 < pts.size() && length[j] < want) ++j;
        spots[static_cast<std::size_t>(i)] = {std::round(pts[j].x), std::round(1080 - pts[j].y)};
    }
    return spots;
}

// One map button: the disc with its number and empty star slots (child 0), the lock cover
// (child 1) and the star row (child 2, stars 0..2).
void LevelButton(eng::GameObject& stage, int level, eng::Vec2 centre, UILevelsManager& levels) {
    eng::Button& button = SpriteButton(
        stage, "Level" + std::to_string(level), kStageMap + "level-button",
        {{0, 0}, {centre.x - kButtonSize / 2, centre.y - kButtonSize / 2}, {kButtonSize, kButtonSize}});
    UILevelsManager* m = &levels;
    button.onClick.AddListener([m, level] { m->OnButtonLevelPressed(level); });
    eng::GameObject& o = button.gameObject();

    eng::RectTransform& face = eng::CreateUiObject(o, "Face");
    Caption(face.gameObject(), "Number", std::to_string(level), Centered(0, 4, kButtonSize, kButtonSize), 44);
    // The stars sit in a small arc over the disc.
    const float starX[3] = {-kStarSize, 0, kStarSize};
    const float starY[3] = {kButtonSize / 2 + 8, kButtonSize / 2 + 16, kButtonSize / 2 + 8};
    eng::RectTransform& slots = eng::CreateUiObject(face.gameObject(), "StarSlots");
    for (int k = 0; k < 3; ++k)
        Picture(slots.gameObject(), "Slot" + std::to_string(k + 1), kStageMap + "level-star-empty",
                Centered(starX[k], starY[k], kStarSize, kStarSize));

    Picture(o, "Lock", kStageMap + "level-lock", Centered(0, 0, kButtonSize, kButtonSize));

    eng::RectTransform& row = eng::CreateUiObject(o, "Stars");
    for (int k = 0; k < 3; ++k)
        Picture(row.gameObject(), "Star" + std::to_string(k + 1), kStageMap + "level-star",
                Centered(starX[k], starY[k], kStarSize, kStarSize));
}

}  // namespace

const std::array<eng::Vec2, 15>& LevelSpots() {
    static const std::array<eng::Vec2, 15> spots = ComputeSpots();
    return spots;
}

eng::GameObject& Build(eng::GameObject& parent, UILevelsManager& levels, MenuManager* menu) {
    eng::Image& panel = Backdrop(parent, "imgLevel", kPanels + "dim", {0.1f, 0.08f, 0.06f, 1});
    eng::GameObject& root = panel.gameObject();

    // Stage pictures first, so the title and the arrows are drawn over them.
    for (int stage = 1; stage <= UILevelsManager::kStages; ++stage) {
        eng::Image& picture = Backdrop(root, "imgStage" + std::to_string(stage),
                                       kStageMap + "bg-stage" + std::to_string(stage));
        eng::GameObject& s = picture.gameObject();
        for (int i = 0; i < UILevelsManager::kLevelsPerStage; ++i)
            LevelButton(s, UILevelsManager::kLevelsPerStage * (stage - 1) + i + 1,
                        LevelSpots()[static_cast<std::size_t>(i)], levels);
        s.SetActive(stage == 1);
        *levels.StageField(stage) = &s;
    }

    // Top: previous arrow, title, next arrow; the close button at the corner. The row sits low
    // enough that the banner advertisement across the top centre leaves the title whole.
    const float top = 1080 / 2.0f - 150;
    Picture(root, "StageTitle", kStageMap + "stage-title", Centered(0, top, 620, 115));
    levels.txtStage = &Caption(root, "txtStage", "STAGE 1", Centered(0, top + 8, 560, 90), 58);

    UILevelsManager* m = &levels;
    eng::Button& previous = SpriteButton(root, "btnPrevious", kButtons + "btn-Previous",
                                         Centered(-440, top, 120, 120), "PreviousStage");
    previous.onClick.AddListener([m] { m->OnButtonPreviousStagePressed(); });
    // The covers take the touch, so an arrow that leads nowhere cannot be pressed.
    eng::Image& previousCover =
        eng::CreateImage(root, "btnPreviousDisable", Centered(-440, top, 120, 120), eng::Color::White(),
                         eng::LoadSprite(kButtons + "btn-Cover-120"));
    levels.btnPreviousDisable = &previousCover.gameObject();

    eng::Button& next =
        SpriteButton(root, "btnNext", kButtons + "btn-Next", Centered(440, top, 120, 120), "NextStage");
    next.onClick.AddListener([m] { m->OnButtonNextStagePressed(); });
    eng::Image& nextCover =
        eng::CreateImage(root, "btnNextDisable", Centered(440, top, 120, 120), eng::Color::White(),
                         eng::LoadSprite(kButtons + "btn-Cover-120"));
    nextCover.gameObject().SetActive(false);
    levels.btnNextDisable = &nextCover.gameObject();

    eng::Button& close = SpriteButton(root, "btnClose", kButtons + "btn-Close",
                                      Centered(1920 / 2.0f - 75, 1080 / 2.0f - 75, 100, 100), "Close");
    if (menu) close.onClick.AddListener([menu] { menu->OnButtonClosePanelPressed("Battle"); });

    // Keys: the pages turn with the tab keys, Back closes, and the highlight starts on the
    // furthest level open on the page shown.
    auto& scope = root.AddComponent<eng::FocusScope>();
    scope.back = {&close};
    scope.nextPage = &next;
    scope.previousPage = &previous;
    scope.initial = [m]() -> eng::Selectable* {
        eng::GameObject* page = m->StageField(m->currentStage) ? *m->StageField(m->currentStage) : nullptr;
        if (!page || page->children().empty()) return nullptr;
        const int first = UILevelsManager::kLevelsPerStage * (m->currentStage - 1) + 1;
        const int open = KnightInfosController::Instance ? KnightInfosController::Instance->mapLevel : 1;
        const int i = std::clamp(open - first, 0, static_cast<int>(page->children().size()) - 1);
        return page->children()[static_cast<std::size_t>(i)]->GetComponent<eng::Button>();
    };

    // Over the stage and its buttons; OK takes it down.
    const ShopWidgets::Notice notice =
        ShopWidgets::MakeNotice(root, [m] { ShopTexts::Show(m->imgNotifyPanel, false); });
    levels.imgNotifyPanel = notice.panel;
    levels.txtNotify = notice.text;

    root.SetActive(false);
    return root;
}

}  // namespace StageMapPanel
