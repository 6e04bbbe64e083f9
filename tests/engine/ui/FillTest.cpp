#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

double FanArea(const FillShape& f) {
    double a = 0;
    for (int i = 1; i + 1 < f.count; ++i) {
        const Vec2 o = f.points[0], p = f.points[static_cast<std::size_t>(i)],
                   q = f.points[static_cast<std::size_t>(i + 1)];
        a += 0.5 * std::fabs((p.x - o.x) * (q.y - o.y) - (q.x - o.x) * (p.y - o.y));
    }
    return a;
}

double AngleOf(Vec2 p) { return std::atan2(p.y - 0.5, p.x - 0.5); }

TEST(FillGeometry, BarsCoverTheirFractionFromTheirOrigin) {
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        Rect expected;  // unit rect x, y, w, h
    } cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, 1, 0.25f, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, 0, 0.6f, {0, 0, 1, 0.6f}},
        {FillMethod::Vertical, 1, 0.6f, {0, 0.4f, 1, 0.6f}},
        {FillMethod::Horizontal, 0, 1.7f, {0, 0, 1, 1}},  // clamped
    };
    for (const Case& c : cases) {
        const FillShape f = MakeLinearFill(c.method, c.origin, c.amount);
        ASSERT_EQ(f.count, 4);
        float x0 = 1, x1 = 0, y0 = 1, y1 = 0;
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = f.points[static_cast<std::size_t>(i)];
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        }
        EXPECT_NEAR(x0, c.expected.x, 1e-6);
        EXPECT_NEAR(y0, c.expected.y, 1e-6);
        EXPECT_NEAR(x1 - x0, c.expected.w, 1e-6);
        EXPECT_NEAR(y1 - y0, c.expected.h, 1e-6);
    }
    EXPECT_EQ(MakeLinearFill(FillMethod::Horizontal, 0, 0).count, 0);
    EXPECT_EQ(MakeLinearFill(FillMethod::Vertical, 0, std::nanf("")).count, 0);
}

TEST(FillGeometry, RadialCoversTheFractionOfTheRectangle) {
    // Sweeps that end on a corner or an edge midpoint cover exactly amount of the area.
    for (int eighths = 1; eighths <= 8; ++eighths)
        for (int origin = 0; origin < 4; ++origin)
            for (bool cw : {true, false}) {
                const FillShape f = MakeRadialFill(static_cast<RadialOrigin>(origin), cw, eighths / 8.0f);
                EXPECT_NEAR(FanArea(f), eighths / 8.0, 1e-5)
                    << eighths << " origin " << origin << " cw " << cw;
            }
    EXPECT_EQ(MakeRadialFill(RadialOrigin::Top, true, 0).count, 0);
}

TEST(FillGeometry, RadialEndsAtTheSweptAngle) {
    constexpr double kPi = std::numbers::pi;
    struct Case {
        RadialOrigin origin;
        bool clockwise;
        float amount;
        double startDeg;  // direction of the first edge
        double endDeg;    // direction of the last edge
    } cases[] = {
        {RadialOrigin::Top, true, 0.3f, 90, 90 - 108},     {RadialOrigin::Top, false, 0.3f, 90, 90 + 108},
        {RadialOrigin::Bottom, true, 0.1f, -90, -90 - 36}, {RadialOrigin::Right, false, 0.65f, 0, 234},
        {RadialOrigin::Left, true, 0.5f, 180, 0},
    };
    for (const Case& c : cases) {
        const FillShape f = MakeRadialFill(c.origin, c.clockwise, c.amount);
        ASSERT_GE(f.count, 3);
        auto norm = [&](double a) { return std::remainder(a, 2 * kPi); };
        EXPECT_NEAR(norm(AngleOf(f.points[1]) - c.startDeg * kPi / 180), 0, 1e-5);
        EXPECT_NEAR(norm(AngleOf(f.points[static_cast<std::size_t>(f.count - 1)]) - c.endDeg * kPi / 180), 0,
                    1e-5);
        // Every edge turns the same way: the fan never folds back over itself.
        for (int i = 1; i + 1 < f.count; ++i) {
            const double step = norm(AngleOf(f.points[static_cast<std::size_t>(i + 1)]) -
                                     AngleOf(f.points[static_cast<std::size_t>(i)]));
            EXPECT_EQ(step < 0, c.clockwise) << i;
        }
    }
}

// A cooldown cover drawn on the software renderer: the pixels it paints are the part of the
// button still cooling down, turning clockwise on screen from the top.
TEST(ImageFill, RadialCoverDrainsClockwiseOnScreen) {
    HeadlessRenderDevice dev(400, 400);
    ASSERT_TRUE(dev.ok());
    Image* cover = nullptr;
    TestScene t([&](Scene& s) {
        Canvas& c = CreateCanvas(s, "Canvas");
        c.SetReferenceResolution({400, 400});
        cover = &CreateImage(c.gameObject(), "Cover", {{0.5f, 0.5f}, {}, {200, 200}}, {1, 0, 0, 1});
        cover->SetFilled(FillMethod::Radial360, static_cast<int>(RadialOrigin::Top), true, 0.25f);
    });
    auto red = [&](int x, int y) { return (dev.PixelAt(x, y) & 0xFF0000) == 0xFF0000; };
    dev.Clear(Color::Black());
    t.scene().GetSystem<UiSystem>().Draw(dev);
    // The rect spans 100..300; a quarter from the top turning clockwise is the top-right quadrant.
    EXPECT_TRUE(red(250, 150));
    EXPECT_FALSE(red(150, 150));
    EXPECT_FALSE(red(250, 250));
    EXPECT_FALSE(red(150, 250));

    cover->SetFillAmount(0.3f);  // 108 degrees: just past 3 o'clock
    dev.Clear(Color::Black());
    t.scene().GetSystem<UiSystem>().Draw(dev);
    int painted = 0;
    for (int y = 100; y < 300; ++y)
        for (int x = 100; x < 300; ++x) painted += red(x, y);
    // Area of a 108-degree sweep from the top of a square: 1/4 + (tan 18 deg)/8 of it.
    const double expected = (0.25 + std::tan(18 * std::numbers::pi / 180) / 8) * 200 * 200;
    EXPECT_NEAR(painted, expected, 0.01 * 200 * 200);
    EXPECT_TRUE(red(290, 210));   // just below 3 o'clock, right edge
    EXPECT_FALSE(red(210, 290));  // bottom right, beyond the sweep

    cover->SetFillAmount(0);
    dev.Clear(Color::Black());
    t.scene().GetSystem<UiSystem>().Draw(dev);
    EXPECT_FALSE(red(250, 150));
}

TEST(ImageFill, HorizontalBarShowsItsFractionOfThePixels) {
    HeadlessRenderDevice dev(400, 100);
    ASSERT_TRUE(dev.ok());
    TestScene t([&](Scene& s) {
        Canvas& c = CreateCanvas(s, "Canvas");
        c.SetReferenceResolution({400, 100});
        Image& bar = CreateImage(c.gameObject(), "Bar", {}, {0, 1, 0, 1});
        bar.rectTransform()->Stretch();
        bar.SetFilled(FillMethod::Horizontal, static_cast<int>(FillOrigin::Right), true, 0.4f);
    });
    dev.Clear(Color::Black());
    t.scene().GetSystem<UiSystem>().Draw(dev);
    int green = 0;
    for (int x = 0; x < 400; ++x) green += (dev.PixelAt(x, 50) & 0x00FF00) == 0x00FF00;
    EXPECT_NEAR(green, 160, 1);
    EXPECT_EQ(dev.PixelAt(399, 50) & 0x00FF00, 0x00FF00u);  // grows from the right
    EXPECT_EQ(dev.PixelAt(10, 50) & 0x00FF00, 0u);
}

// The scene's RenderWorld draws canvases with everything else: screen canvases over the
// world, by sorting order, and world canvases through the main camera.
TEST(CanvasDrawing, ScreenAndWorldCanvasesDrawThroughTheRenderWorld) {
    HeadlessRenderDevice dev(192, 108);
    ASSERT_TRUE(dev.ok());
    Canvas* hud = nullptr;
    TestScene t([&](Scene& s) {
        GameObject& cam = s.CreateObject("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().SetBackgroundColor(Color::Black());
        // A world canvas 2 x 1 world units at (-5, 0): left of centre.
        Canvas& w = CreateCanvas(s, "World");
        w.SetRenderMode(Canvas::RenderMode::WorldSpace);
        w.SetReferenceResolution({200, 100});
        w.transform().SetPosition({-5, 0, 0});
        w.transform().SetLocalScale({0.01f, 0.01f, 1});
        CreateImage(w.gameObject(), "Blue", {}, {0, 0, 1, 1}).rectTransform()->Stretch();
        // Two screen canvases over the right half; the later-sorted one wins.
        hud = &CreateCanvas(s, "Hud", 5);
        CreateImage(hud->gameObject(), "Red", {{1, 0.5f}, {0, 0}, {960, 1080}}, {1, 0, 0, 1});
        Canvas& under = CreateCanvas(s, "Under", 1);
        CreateImage(under.gameObject(), "Green", {{1, 0.5f}, {0, 0}, {960, 1080}}, {0, 1, 0, 1});
    });
    RenderWorld::Of(t.scene()).Draw(dev);
    EXPECT_EQ(dev.PixelAt(150, 54), 0xFF0000u);
    EXPECT_EQ(dev.PixelAt(96 - 50, 54), 0x0000FFu);  // world x -5 at 10 pixels per unit
    EXPECT_EQ(dev.PixelAt(20, 54), 0x000000u);
    hud->SetEnabled(false);
    RenderWorld::Of(t.scene()).Draw(dev);
    EXPECT_EQ(dev.PixelAt(150, 54), 0x00FF00u);
}

}  // namespace
}  // namespace eng
