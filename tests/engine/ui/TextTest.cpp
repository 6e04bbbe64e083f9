#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/render/FrameRecorder.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

class TextDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test runs with a null text_.
        ASSERT_TRUE(dev_.ok());
        scene_ = std::make_unique<TestScene>([this](Scene& s) {
            Canvas& c = CreateCanvas(s, "Canvas");
            text_ = &CreateText(c.gameObject(), "Health", {{0.5f, 0.5f}, {}, {800, 200}}, "45/60", 60);
        });
    }
    void Draw() {
        dev_.Clear(Color::Black());
        scene_->scene().GetSystem<UiSystem>().Draw(dev_);
    }
    HeadlessRenderDevice dev_{960, 540};
    std::unique_ptr<TestScene> scene_;
    Text* text_ = nullptr;
};

TEST_F(TextDraw, RastersOnlyWhenTextSizeOrScaleChange) {
    Draw();
    ASSERT_EQ(text_->rasterCount(), 1);
    // Half-size output: a 60-unit font is 30 pixels, so the raster is about 30-odd high.
    EXPECT_GT(text_->rasterHeight(), 28);
    EXPECT_LT(text_->rasterHeight(), 45);
    Draw();
    text_->SetText("45/60");
    text_->SetColor({1, 0, 0, 1});  // a tint: no new raster
    Draw();
    EXPECT_EQ(text_->rasterCount(), 1);
    text_->SetText("46/60");
    Draw();
    EXPECT_EQ(text_->rasterCount(), 2);
    text_->SetFontSize(45);
    Draw();
    Draw();
    EXPECT_EQ(text_->rasterCount(), 3);
}

TEST_F(TextDraw, AlignsInsideItsRectangleAndPaintsItsColour) {
    text_->SetColor({0, 1, 0, 1});
    struct Case {
        TextAnchor align;
        bool leftHalf;  // where the glyphs end up within the 800-unit box
    } cases[] = {{TextAnchor::MiddleLeft, true}, {TextAnchor::MiddleRight, false}};
    for (const Case& c : cases) {
        text_->SetAlignment(c.align);
        Draw();
        // The box spans output x 280..680 at y 220..320.
        int left = 0, right = 0;
        // Only pixels with green above 0x80 count, which leaves out faint glyph edges; x 480 is
        // the middle of the box.
        for (int y = 220; y < 320; ++y)
            for (int x = 280; x < 680; ++x)
                if ((dev_.PixelAt(x, y) & 0x00FF00) > 0x008000) (x < 480 ? left : right)++;
        EXPECT_GT(c.leftHalf ? left : right, 100);
        EXPECT_EQ(c.leftHalf ? right : left, 0);
    }
}

TEST_F(TextDraw, MissingFontDrawsNothingAndSaysSoOnce) {
    std::vector<std::string> lines;
    Log::SetSink([&](std::string_view l) { lines.emplace_back(l); });
    FontCache::SetFontPath(FontStyle::Bold, "/nonexistent/Font-Bold.ttf");
    text_->SetFontStyle(FontStyle::Bold);
    Draw();
    // The new size calls for another raster, so a second complaint about the font would show up as
    // a second line.
    text_->SetFontSize(50);
    Draw();
    // Put back before the assertions: the sink refers to the local lines, and a failed ASSERT
    // returns at once.
    Log::SetSink({});
    FontCache::SetFontPath(FontStyle::Bold, FontCache::DefaultFontPath(FontStyle::Bold));
    EXPECT_EQ(text_->rasterCount(), 0);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/Font-Bold.ttf"), std::string::npos);
    Draw();
    EXPECT_EQ(text_->rasterCount(), 1);
}

// The window draws through a recorder, and its first frames' renderer gives way to the GPU
// one: a text made on the first must be made again on the second, or it shows nothing there.
TEST_F(TextDraw, ThroughARecorderItIsMadeAgainForTheDeviceTheRecorderMovesTo) {
    text_->SetColor({0, 1, 0, 1});
    auto greenPixels = [](const HeadlessRenderDevice& d) {
        int n = 0;
        for (int y = 220; y < 320; ++y)
            for (int x = 280; x < 680; ++x) n += (d.PixelAt(x, y) & 0x00FF00) > 0x008000;
        return n;
    };
    FrameRecorder recorder(&dev_);
    HeadlessRenderDevice next{960, 540};
    ASSERT_TRUE(next.ok());
    for (HeadlessRenderDevice* target : {&dev_, &next, &next}) {
        recorder.SetTarget(target);
        recorder.Begin();
        recorder.Clear(Color::Black());
        scene_->scene().GetSystem<UiSystem>().Draw(recorder);
        recorder.Replay();
        EXPECT_GT(greenPixels(*target), 100) << (target == &dev_ ? "first device" : "next device");
    }
    EXPECT_EQ(text_->rasterCount(), 2) << "made once per device";
}

}  // namespace
}  // namespace eng
