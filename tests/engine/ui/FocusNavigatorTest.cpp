// Keyboard focus over a hand-made screen: a grid of buttons (one under a cover), a slider,
// two tabs and a panel that opens over the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// Builds the screen anew for each test. Tests send keys with Tap, read the result with FocusName,
// and look at clicks and chosen to see which buttons really fired.
class FocusNavigatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue outlives a test, so input left by an earlier one would reach this scene.
        InputQueue::Get().Clear();
        scene_ = std::make_unique<TestScene>([this](Scene& s) {
            Canvas& c = CreateCanvas(s, "Canvas");
            screen_ = &CreateUiObject(c.gameObject(), "screen").gameObject();
            scope_ = &screen_->AddComponent<FocusScope>();
            // Two rows of three, the second row's middle under a cover; a slider below them.
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 3; ++col) {
                    const std::string name = "b" + std::to_string(row) + std::to_string(col);
                    // Columns sit at x -300, 0 and 300, rows at y 200 and 0, which puts b11 at the
                    // centre, where the cover goes.
                    Button& b = CreateButton(
                        *screen_, name, {{0.5f, 0.5f}, {(col - 1) * 300.f, 200 - row * 200.f}, {200, 120}},
                        Color::White());
                    // The name is captured by value because the local string ends with each pass
                    // of the loop.
                    b.onClick.AddListener([this, name] { clicks.push_back(name); });
                    grid_[row][col] = &b;
                }
            // Made after the grid, so it lies on top. It reaches 10 units past b11 on every side
            // and stops short of b10 and b12.
            CreateImage(*screen_, "cover", {{0.5f, 0.5f}, {0, 0}, {220, 140}}, Color::White());
            slider_ = &CreateSlider(*screen_, "slider", {{0.5f, 0.5f}, {0, -250}, {400, 30}}, 0.5f);
            scope_->tabs = {grid_[0][0], grid_[0][1], grid_[0][2]};
            scope_->chosenTab = [this] { return chosen; };
            // A second listener on the top row: clicking b01 records its name and also sets chosen
            // to 1, which chosenTab then reports to the navigator.
            for (int i = 0; i < 3; ++i) grid_[0][i]->onClick.AddListener([this, i] { chosen = i; });

            // A panel over the screen, with its own button and a close.
            panel_ = &CreateImage(*screen_, "panel", {{0.5f, 0.5f}, {0, 0}, {800, 600}}, Color::White())
                          .gameObject();
            inner_ = &CreateButton(*panel_, "inner", {{0.5f, 0.5f}, {-150, 0}, {200, 120}}, Color::White());
            Button& close =
                CreateButton(*panel_, "close", {{0.5f, 0.5f}, {150, 0}, {200, 120}}, Color::White());
            // NavBack closes the panel by way of this button, since the panel's scope lists it
            // under back.
            close.onClick.AddListener([this] { panel_->SetActive(false); });
            auto& inner = panel_->AddComponent<FocusScope>();
            inner.back = {&close};
            inner.initial = [this] { return inner_; };
            // Closed at first; open, its 800 x 600 area would lie over the whole grid and the
            // slider.
            panel_->SetActive(false);
            navigator_ = &FocusNavigator::Install(s);
        });
        // The navigator needs a frame to choose its first widget; the tests count on b00 having
        // focus when they begin.
        scene_->Frame();
    }
    void TearDown() override {
        scene_.reset();
        InputQueue::Get().Clear();
    }
    // Press and release get a frame each, so one tap takes two frames and a repeated tap is a
    // fresh press every time.
    void Tap(const char* binding, int times = 1) {
        for (int i = 0; i < times; ++i) {
            ScriptedInput::Press(binding);
            scene_->Frame();
            ScriptedInput::Release(binding);
            scene_->Frame();
        }
    }
    std::string FocusName() {
        return navigator_->focused() ? navigator_->focused()->gameObject().name() : "-";
    }

    // Owns the scene; the raw pointers below point into it and are dead once TearDown resets it.
    std::unique_ptr<TestScene> scene_;
    GameObject* screen_ = nullptr;
    GameObject* panel_ = nullptr;
    FocusScope* scope_ = nullptr;
    FocusNavigator* navigator_ = nullptr;
    Button* grid_[2][3] = {};
    Button* inner_ = nullptr;
    Slider* slider_ = nullptr;
    std::vector<std::string> clicks;
    int chosen = 0;
};

TEST_F(FocusNavigatorTest, ArrowsWalkReadingOrderAndSkipWhatACoverHides) {
    std::vector<std::string> order;
    for (Selectable* s : navigator_->Focusables()) order.push_back(s->gameObject().name());
    EXPECT_EQ(order, (std::vector<std::string>{"b00", "b01", "b02", "b10", "b12", "slider"}));
    EXPECT_EQ(FocusName(), "b00");
    // The highlight's first child is what shows or hides with the focus.
    EXPECT_TRUE(scene_->Get("FocusHighlight").GetChild(0).activeSelf());

    // Down keeps the column where it can: b01 has the covered b11 below it, so the row's
    // nearest across takes over.
    Tap("NavRight");
    EXPECT_EQ(FocusName(), "b01");
    Tap("NavDown");
    // b10 and b12 are both 300 units across from b01, so either is accepted here.
    EXPECT_TRUE(FocusName() == "b10" || FocusName() == "b12") << FocusName();
    Tap("NavDown");
    EXPECT_EQ(FocusName(), "slider");
    Tap("NavDown");
    EXPECT_EQ(FocusName(), "slider") << "nothing below: it stays";
    Tap("NavUp");
    EXPECT_EQ(FocusName(), "b10") << "of two as near across, the first in reading order";
    // From b10 the two steps are b12, then the slider; b11 is not a stop.
    Tap("NavRight", 2);
    EXPECT_EQ(FocusName(), "slider") << "right goes on in reading order, past the covered one";
    // The slider goes up to b10, then b10 to b00 in the same column.
    Tap("NavUp", 2);
    EXPECT_EQ(FocusName(), "b00");
    Tap("NavLeft");
    EXPECT_EQ(FocusName(), "slider") << "left from the first wraps to the last";
}

TEST_F(FocusNavigatorTest, PressClicksTheHighlightedWidgetAndACoverBlocksIt) {
    Tap("NavRight", 2);
    Tap("NavPress");
    EXPECT_EQ(clicks, (std::vector<std::string>{"b02"}));
    // The cover lies over b11; a press can never reach it, even when asked for directly.
    ScriptedInput::TapWidget(*grid_[1][1]);
    // Enough frames for the queued tap to be handled; the count stays at the one click on b02.
    scene_->RunFrames(3);
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(FocusNavigatorTest, ASliderTakesLeftAndRightAsSteps) {
    // Focus stays on b00, so the left tap that follows wraps to the slider.
    Tap("NavUp");  // from the first, nothing above
    Tap("NavLeft");
    ASSERT_EQ(FocusName(), "slider");
    Tap("NavRight", 3);
    // Each tap moves the value by 0.1: 0.5 + 3 * 0.1 = 0.8. Focus stays on the slider meanwhile.
    EXPECT_NEAR(slider_->value(), 0.8f, 1e-5);
    Tap("NavLeft", 10);
    // Ten steps down from 0.8 would pass zero, so the value stops at exactly 0.
    EXPECT_EQ(slider_->value(), 0.0f);
}

TEST_F(FocusNavigatorTest, TabsStepFromTheChosenOneAndShiftGoesBack) {
    Tap("NavNextTab");
    EXPECT_EQ(chosen, 1);
    // Goes from 1 to 2, then past the end to 0.
    Tap("NavNextTab", 2);
    EXPECT_EQ(chosen, 0) << "wraps round";
    // Shift goes down before the tab key and is still held when it arrives, so the step runs
    // backwards from 0 and wraps to 2.
    ScriptedInput::Press("NavShift");
    Tap("NavNextTab");
    ScriptedInput::Release("NavShift");
    EXPECT_EQ(chosen, 2);
    Tap("NavPreviousTab");
    EXPECT_EQ(chosen, 1);
}

TEST_F(FocusNavigatorTest, APanelOverTheScreenTakesTheKeysAndGivesBackTheWidget) {
    // The steps are b01, b02, b10 and b12.
    Tap("NavRight", 4);
    ASSERT_EQ(FocusName(), "b12");
    panel_->SetActive(true);
    // The navigator finds the newly opened panel when a frame runs.
    scene_->Frame();
    EXPECT_EQ(FocusName(), "inner");
    Tap("NavPress");
    EXPECT_TRUE(clicks.empty()) << "the panel's own button has no listener; the grid stays untouched";
    Tap("NavBack");
    EXPECT_FALSE(panel_->activeSelf());
    EXPECT_EQ(FocusName(), "b12") << "the screen's widget comes back";

    // A screen that closes and opens again starts from its first widget.
    screen_->SetActive(false);
    scene_->Frame();
    EXPECT_FALSE(scene_->Get("FocusHighlight").GetChild(0).activeSelf());
    // With no screen open the press has nothing to act on, and it must not be kept for when the
    // screen returns; clicks is checked for that at the end.
    Tap("NavPress");
    screen_->SetActive(true);
    scene_->Frame();
    // Unlike under the panel, where the screen stayed active and kept b12, closing the screen
    // itself drops the remembered widget.
    EXPECT_EQ(FocusName(), "b00");
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace eng
