/*
 * Runs a populated UI scene through many frames and checks that none of them allocates once
 * buffers have grown. The replaced global operator new bumps a counter, and the test compares it
 * before and after 200 frames that follow 20 warm-up frames. Click, raster and graphic counts then
 * confirm that the frames did real work.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

// Counts every allocation made through operator new in this test program.
static std::atomic<long> gAllocations{0};
// Default array new forwards here too, so it is counted as well. A zero size asks malloc for one
// byte, because malloc(0) may return null, which would look like running out of memory.
[[gnu::noinline]] void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory from the replaced operator new comes from malloc, so both forms of delete must hand it to
// free.
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace eng {
namespace {

// A busy HUD frame after warm-up: fingers holding and tapping, a slider dragged, a cover
// draining, texts redrawn, the whole tree laid out and drawn. Nothing may allocate.
TEST(UiSteadyState, InputLayoutAndDrawingAllocateNothing) {
    InputQueue::Get().Clear();
    Button* left = nullptr;
    Button* attack = nullptr;
    Image* cover = nullptr;
    Slider* slider = nullptr;
    Text* label = nullptr;
    int clicks = 0;
    TestScene t([&](Scene& s) {
        Canvas& c = CreateCanvas(s, "Canvas");
        GameObject& root = c.gameObject();
        left = &CreateButton(root, "Left", {{0, 0}, {100, 100}, {200, 200}}, Color::White(), {}, "<",
                             "MoveLeft");
        attack = &CreateButton(root, "Attack", {{1, 0}, {-300, 100}, {200, 200}}, Color::White(), {}, "Hit",
                               "Attack");
        cover = &CreateImage(root, "Cover", {{1, 0}, {-600, 100}, {200, 200}}, {0, 0, 0, 0.5f});
        cover->SetFilled(FillMethod::Radial360, 2, true, 1);
        slider = &CreateSlider(root, "Music", {{0.5f, 0.5f}, {}, {600, 60}}, 0.5f);
        label = &CreateText(root, "Score", {{0.5f, 1}, {0, -50}, {600, 80}}, "Score 12", 40);
        for (int i = 0; i < 60; ++i)
            CreateImage(root, "Deco", {{0.5f, 0.5f}, {i * 10.f, 200}, {8, 8}}, Color::White());
        attack->onClick.AddListener([&] { ++clicks; });
    });
    NullRenderDevice dev(1280, 720);
    UiSystem& ui = t.scene().GetSystem<UiSystem>();
    ui.Draw(dev);  // the output size decides where things are
    const Vec2 l = ui.ScreenCenterOf(*left->gameObject().GetComponent<RectTransform>());
    const Vec2 a = ui.ScreenCenterOf(*attack->gameObject().GetComponent<RectTransform>());
    // Kept as auto because wrapping the lambda in std::function could itself allocate.
    auto frame = [&](int i) {
        ScriptedInput::FingerDown(1, l);
        ScriptedInput::FingerDown(2, a);
        ScriptedInput::FingerUp(2, a);
        ScriptedInput::Tap("MoveLeft");
        ScriptedInput::FingerMove(1, {l.x + 1, l.y});
        // Slider and cover change on every frame, so there is always something to update: frame 23
        // gives 0.3 and 0.54.
        slider->SetValue(static_cast<float>(i % 10) / 10);
        cover->SetFillAmount(1 - static_cast<float>(i % 50) / 50);
        ui.ProcessInput();
        ui.EndFrame();
        ui.Draw(dev);
        // Queued after drawing, so finger 1 is still down while the frame is drawn, and the next
        // call handles this release before its new press.
        ScriptedInput::FingerUp(1, l);
    };
    for (int i = 0; i < 20; ++i) frame(i);  // warm-up: buffers grow, texts raster
    // Only frame() may run between the two readings, since any other allocation in the program
    // would be counted too.
    const long before = gAllocations.load();
    for (int i = 20; i < 220; ++i) frame(i);
    EXPECT_EQ(gAllocations.load() - before, 0);
    // One tap on Attack per frame, 20 + 200 in all.
    EXPECT_EQ(clicks, 220);
    // The label's text never changes, so it is rastered once and reused.
    EXPECT_EQ(label->rasterCount(), 1);
    EXPECT_GT(ui.graphicCount(), 60u);
}

}  // namespace
}  // namespace eng
