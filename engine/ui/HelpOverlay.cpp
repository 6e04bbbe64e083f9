/*
 * Builds a hidden list of controls on a canvas of its own, and shows or hides it by switching the
 * canvas's root object on and off. That active flag is the only state: shown() reads it, and Show
 * and Hide set it, called by Toggle or by a tap. Toggle looks the overlay up in the scene and
 * builds it when there is none; when one is found, the rows passed in are ignored.
 */
#include "engine/ui/HelpOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace eng {

namespace {
constexpr int kOverlayOrder = 30000;  // above every game canvas
constexpr float kRowHeight = 54;
constexpr std::size_t kRowsPerColumn = 14;
}  // namespace

HelpOverlay& HelpOverlay::Build(Scene& scene, std::span<const HelpLine> lines) {
    Canvas& canvas = CreateCanvas(scene, "HelpOverlay", kOverlayOrder);
    GameObject& root = canvas.gameObject();
    HelpOverlay& overlay = root.AddComponent<HelpOverlay>();

    // Full-screen dim layer: a button so a tap anywhere closes the overlay.
    Image& dim = CreateImage(root, "Dim", {}, {0, 0, 0, 0.6f});
    dim.rectTransform()->Stretch();
    Button& close = dim.gameObject().AddComponent<Button>();
    // White changes nothing when multiplied in, so the dim layer does not flash under a press.
    close.pressedColor = Color::White();
    close.onClick.AddListener([&overlay] { overlay.Hide(); });

    // Title band 130 high, the rows, a footer band 90 high. A long list goes in two columns
    // so it stays on a 1080-high screen.
    const std::size_t columns = lines.size() > kRowsPerColumn ? 2 : 1;
    // Rounds up, so an odd count leaves the last column one short. 20 lines give 10 rows and a
    // panel 220 + 540 = 760 high; 28 lines give 14 rows and 976.
    const std::size_t rows = (lines.size() + columns - 1) / columns;
    const float columnW = columns == 1 ? 1100 : 940;
    const float panelH = 220 + kRowHeight * static_cast<float>(rows);
    Image& panel =
        CreateImage(root, "Panel", {{0.5f, 0.5f}, {}, {columnW * static_cast<float>(columns), panelH}},
                    {0.10f, 0.12f, 0.18f, 0.95f});
    // Images take touches by default, and a tap on the panel must fall through to the dim button
    // behind it.
    panel.SetRaycastTarget(false);
    GameObject& p = panel.gameObject();
    CreateText(p, "Title", {{0.5f, 1}, {0, -20}, {1000, 90}}, "Controls", 56, TextAnchor::MiddleCenter,
               {1, 0.85f, 0.4f, 1});
    const float actionW = columns == 1 ? 460 : 340, keysW = columns == 1 ? 520 : 570;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Fills the first column from top to bottom before the second. With no lines rows is 0,
        // but then the loop body does not run and nothing divides by it.
        const std::size_t column = i / rows;
        const float y = -130 - kRowHeight * static_cast<float>(i % rows);
        const float centre =
            columnW * (static_cast<float>(column) - (static_cast<float>(columns) - 1) * 0.5f);
        // Two columns have their centres at -470 and 470. Moving the split 120 to the left gives
        // the keys more room: in the left column the actions span -940 to -600 and the keys -580
        // to -10.
        const float split = columns == 1 ? centre : centre - 120;
        CreateText(p, "Action", {{0.5f, 1}, {split - 10 - actionW * 0.5f, y}, {actionW, kRowHeight}},
                   lines[i].action, columns == 1 ? 34 : 27, TextAnchor::MiddleRight)
            .SetWrap(false);
        CreateText(p, "Keys", {{0.5f, 1}, {split + 10 + keysW * 0.5f, y}, {keysW, kRowHeight}}, lines[i].keys,
                   columns == 1 ? 34 : 27, TextAnchor::MiddleLeft, {0.8f, 0.9f, 1, 1})
            .SetWrap(false);
    }
    CreateText(p, "Footer", {{0.5f, 0}, {0, 20}, {1000, 50}}, "F1 or H: close", 28, TextAnchor::MiddleCenter,
               {0.7f, 0.7f, 0.75f, 1});
    root.SetActive(false);
    return overlay;
}

void HelpOverlay::Toggle(Scene& scene, std::span<const HelpLine> lines) {
    HelpOverlay* o = scene.FindComponent<HelpOverlay>();
    if (!o) o = &Build(scene, lines);
    if (o->shown())
        o->Hide();
    else
        o->Show();
}

std::span<const HelpLine> HelpOverlay::ReplayLines() {
    static const HelpLine lines[] = {
        {"Pause / go on", "Space"}, {"One frame on (paused)", "."}, {"Normal speed", "1"},
        {"Twice as fast", "2"},     {"Four times as fast", "4"},    {"Close the replay", "Esc"},
    };
    return lines;
}

bool HelpOverlay::IsShown(const Scene& scene) {
    const HelpOverlay* o = scene.FindComponent<HelpOverlay>();
    return o && o->shown();
}

void HelpOverlay::Show() { gameObject().SetActive(true); }
void HelpOverlay::Hide() { gameObject().SetActive(false); }
bool HelpOverlay::shown() const { return gameObject().activeSelf(); }

}  // namespace eng
