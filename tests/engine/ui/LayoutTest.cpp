#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

void ExpectRect(const Rect& r, const Rect& e) {
    EXPECT_NEAR(r.x, e.x, 1e-3);
    EXPECT_NEAR(r.y, e.y, 1e-3);
    EXPECT_NEAR(r.w, e.w, 1e-3);
    EXPECT_NEAR(r.h, e.h, 1e-3);
}

TEST(RectTransform, AnchorsPivotAndSizeInTheParent) {
    const Rect parent{100, 50, 800, 400};
    struct Case {
        Vec2 aMin, aMax, pivot, pos, size;
        Rect expected;
    } cases[] = {
        // Fixed size at the centre.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {400, 200, 200, 100}},
        // Top-right corner, pivot on the corner, pulled in by the offset.
        {{1, 1}, {1, 1}, {1, 1}, {-10, -20}, {150, 150}, {740, 280, 150, 150}},
        // Stretched with margins of 20 on every side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {120, 70, 760, 360}},
        // Stretched horizontally along the bottom, 60 high.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 60}, {100, 60, 800, 60}},
    };
    TestScene t([&](Scene& s) { CreateCanvas(s, "Canvas"); });
    RectTransform& rt = CreateUiObject(*t.scene().FindObject("Canvas"), "Probe");
    for (const Case& c : cases) {
        rt.SetAnchors(c.aMin, c.aMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.pos);
        rt.SetSizeDelta(c.size);
        ExpectRect(rt.LocalRect(parent), c.expected);
    }
}

TEST(RectTransform, ChildrenFollowTheirParentAndItsScale) {
    RectTransform* panel = nullptr;
    RectTransform* tab = nullptr;
    TestScene t([&](Scene& s) {
        Canvas& c = CreateCanvas(s, "Canvas");
        panel = &CreateUiObject(c.gameObject(), "Panel", {{0, 0}, {100, 100}, {600, 400}});
        tab = &CreateUiObject(panel->gameObject(), "Tab", {{1, 1}, {0, 0}, {150, 150}});
    });
    // The panel's pivot is its lower-left corner (anchor 0,0), at (100, 100).
    ExpectRect(panel->canvasRect(), {100, 100, 600, 400});
    ExpectRect(tab->canvasRect(), {550, 350, 150, 150});
    tab->SetSizeDelta({180, 180});
    ExpectRect(tab->canvasRect(), {520, 320, 180, 180});
    // Scaling the panel by 2 about its pivot doubles the child's distance and size.
    panel->transform().SetLocalScale({2, 2, 1});
    ExpectRect(panel->canvasRect(), {100, 100, 1200, 800});
    ExpectRect(tab->canvasRect(), {100 + 2 * 420, 100 + 2 * 220, 360, 360});
}

TEST(Canvas, FitsTheReferenceViewIntoAnyOutput) {
    struct Case {
        int w, h;
        float scale;
        Vec2 offset;  // of the view inside the output
    } cases[] = {
        {1920, 1080, 1, {0, 0}},
        {1280, 720, 2.0f / 3, {0, 0}},
        {1024, 768, 1024.0f / 1920, {0, (768 - 576) / 2.0f}},  // 4:3: bars above and below
        {2560, 1080, 1, {320, 0}},                             // ultra-wide: bars at the sides
    };
    TestScene t([&](Scene& s) { CreateCanvas(s, "Canvas"); });
    Canvas& c = *t.scene().FindObject("Canvas")->GetComponent<Canvas>();
    for (const Case& k : cases) {
        const UiAffine m = c.CanvasToScreen(k.w, k.h, {});
        // Canvas (0, 1080) is the view's top-left corner; (1920, 0) its bottom-right.
        const Vec2 tl = m.Apply({0, 1080}), br = m.Apply({1920, 0});
        EXPECT_NEAR(tl.x, k.offset.x, 1e-3) << k.w << "x" << k.h;
        EXPECT_NEAR(tl.y, k.offset.y, 1e-3) << k.w << "x" << k.h;
        EXPECT_NEAR(br.x - tl.x, 1920 * k.scale, 1e-2);
        EXPECT_NEAR(br.y - tl.y, 1080 * k.scale, 1e-2);
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

TEST(Canvas, WorldCanvasFollowsItsObjectThroughTheCamera) {
    RectTransform* bar = nullptr;
    TestScene t([&](Scene& s) {
        Canvas& c = CreateCanvas(s, "EnemyHealth");
        c.SetRenderMode(Canvas::RenderMode::WorldSpace);
        c.SetReferenceResolution({200, 40});
        c.transform().SetPosition({2, 1, 0});
        c.transform().SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units per world unit
        bar = &CreateUiObject(c.gameObject(), "Bar");
    });
    UiSystem& ui = t.scene().GetSystem<UiSystem>();
    // A camera at the origin, 100 pixels per unit, on a 1920 x 1080 output.
    ui.SetWorldToScreen({{100, -100}, {960, 540}});
    // The canvas spans world x 1..3, y 0.8..1.2, so output x 1060..1260, y 420..460.
    ExpectRect(ui.ScreenRectOf(*bar), {1060, 420, 200, 40});
    t.scene().FindObject("EnemyHealth")->transform().SetPosition({-1, 0, 0});
    ExpectRect(ui.ScreenRectOf(*bar), {760, 520, 200, 40});
}

}  // namespace
}  // namespace eng
