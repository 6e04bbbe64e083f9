/*
 * Drives a small HUD with queued pointer events and scripted input, runs frames, and compares how
 * many presses, releases and clicks the buttons report. The fixture builds the scene in SetUp,
 * ties each button to a tally, and has helpers that turn a widget into a screen position and queue
 * an event there. Input takes effect when a frame runs, so the tests queue events, run a frame and
 * then check; a press and release queued together are both handled in that one frame. The input
 * queue is shared by all tests, so it is emptied before and after each one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/TestScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScriptedInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

struct Counts {
    int press = 0, release = 0, click = 0;
};

// The listeners hold a reference to the tally, so it must outlive the last event the button gets.
// Assigning {} to a tally zeroes it without breaking that link.
void Watch(Button& b, Counts& c) {
    b.onPress.AddListener([&c] { ++c.press; });
    b.onRelease.AddListener([&c] { ++c.release; });
    b.onClick.AddListener([&c] { ++c.click; });
}

// A level's HUD in miniature: two move buttons, an attack button, a skill button with a
// cooldown cover lying over it, and a volume slider.
class UiInput : public ::testing::Test {
public:
    void SetUp() override {
        InputQueue::Get().Clear();
        scene_ = std::make_unique<TestScene>([this](Scene& s) {
            Canvas& c = CreateCanvas(s, "Canvas");
            GameObject& root = c.gameObject();
            // The last argument is the binding name by which ScriptedInput::Press and Tap reach
            // the button. Left spans 200 units and Right starts 220 further on, so a 20-unit gap
            // keeps the two apart.
            left_ = &CreateButton(root, "Left", {{0, 0}, {100, 100}, {200, 200}}, Color::White(), {}, {},
                                  "MoveLeft");
            right_ = &CreateButton(root, "Right", {{0, 0}, {320, 100}, {200, 200}}, Color::White(), {}, {},
                                   "MoveRight");
            attack_ = &CreateButton(root, "Attack", {{1, 0}, {-300, 100}, {200, 200}}, Color::White(), {}, {},
                                    "Attack");
            skill_ = &CreateButton(root, "Skill1", {{1, 0}, {-600, 100}, {200, 200}}, Color::White(), {}, {},
                                   "Skill1");
            // Same rectangle as Skill1 and created after it, so when active it lies exactly on top
            // and is hit first.
            cover_ = &CreateImage(root, "Skill1Disable", {{1, 0}, {-600, 100}, {200, 200}}, {0, 0, 0, 0.6f});
            cover_->SetFilled(FillMethod::Radial360, static_cast<int>(RadialOrigin::Top), true, 1);
            // Hidden at first, so Skill1 can be pressed until a test turns the cover on.
            cover_->gameObject().SetActive(false);
            slider_ = &CreateSlider(root, "Music", {{0.5f, 0.5f}, {0, 300}, {600, 60}}, 0.5f);
            Watch(*left_, left);
            Watch(*right_, right);
            Watch(*attack_, attack);
            Watch(*skill_, skill);
            // Added after the slider has its starting 0.5, so sliderChanges counts only what the
            // tests cause.
            slider_->onValueChanged.AddListener([this](float v) {
                ++sliderChanges;
                lastSliderValue = v;
            });
        });
    }
    void TearDown() override {
        // The scene goes first, so anything queued up to its end is cleared as well.
        scene_.reset();
        InputQueue::Get().Clear();
    }

    UiSystem& ui() { return scene_->scene().GetSystem<UiSystem>(); }
    // Gives screen coordinates, the space in which pointer events carry their position.
    Vec2 CenterOf(const Selectable& s) {
        return ui().ScreenCenterOf(*s.gameObject().GetComponent<RectTransform>());
    }
    void Frame() { scene_->Frame(); }
    // Only queues the event. The pointer id ties a later move or up to its down, so a gesture must
    // keep one id throughout.
    static void Push(InputEvent::Type type, PointerKind kind, std::int64_t id, Vec2 pos) {
        InputEvent e;
        e.type = type;
        e.kind = kind;
        e.pointerId = id;
        e.position = pos;
        InputQueue::Get().Push(e);
    }

    std::unique_ptr<TestScene> scene_;
    Button *left_ = nullptr, *right_ = nullptr, *attack_ = nullptr, *skill_ = nullptr;
    Image* cover_ = nullptr;
    Slider* slider_ = nullptr;
    Counts left, right, attack, skill;
    int sliderChanges = 0;
    // Outside the slider's 0 to 1 range, so a listener that never ran is easy to tell.
    float lastSliderValue = -1;
};

// Each way of holding a button: down, a few frames held, up.
TEST_F(UiInput, HoldAndReleaseThroughEverySource) {
    // Touch and mouse find the button by screen position, the other two by binding name or by the
    // widget itself; all four must give the same counts.
    struct Source {
        const char* name;
        std::function<void(UiInput&, bool down)> act;
    } sources[] = {
        {"touch",
         [](UiInput& f, bool down) {
             Push(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, PointerKind::Touch, 7,
                  f.CenterOf(*f.left_));
         }},
        {"mouse",
         [](UiInput& f, bool down) {
             Push(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, PointerKind::Mouse, -1,
                  f.CenterOf(*f.left_));
         }},
        {"binding",
         [](UiInput&, bool down) {
             down ? ScriptedInput::Press("MoveLeft") : ScriptedInput::Release("MoveLeft");
         }},
        {"widget",
         [](UiInput& f, bool down) {
             down ? ScriptedInput::PressWidget(*f.left_) : ScriptedInput::ReleaseWidget(*f.left_);
         }},
    };
    // Grows with each source instead of being reset: touch ends at 1 press, 1 release and 1 click,
    // mouse at 2 of each, up to 4 after the last row.
    Counts expected;
    for (const Source& src : sources) {
        SCOPED_TRACE(src.name);
        src.act(*this, true);
        EXPECT_EQ(left.press, expected.press) << "nothing happens before the frame";
        Frame();
        ++expected.press;
        EXPECT_EQ(left.press, expected.press);
        EXPECT_TRUE(left_->isPressed());
        Frame();
        Frame();
        EXPECT_EQ(left.release, expected.release) << "held across frames";
        src.act(*this, false);
        Frame();
        ++expected.release;
        // The pointer is still over the button when it lets go, so the release also counts as a
        // click.
        ++expected.click;
        EXPECT_EQ(left.release, expected.release);
        EXPECT_EQ(left.click, expected.click);
        EXPECT_FALSE(left_->isPressed());
    }
    EXPECT_EQ(attack.press + attack.click, 0);
}

TEST_F(UiInput, OneFingerHoldsWhileAnotherTaps) {
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 1, CenterOf(*left_));
    Frame();
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 2, CenterOf(*attack_));
    // Down and up of the second finger fall in the same frame; the tap must still come out as a
    // full click, not cancel itself out.
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 2, CenterOf(*attack_));
    Frame();
    EXPECT_EQ(attack.click, 1);
    EXPECT_EQ(left.press, 1);
    // Finger 2 going up must not end the hold of finger 1, which has its own id.
    EXPECT_EQ(left.release, 0);
    EXPECT_TRUE(left_->isPressed());
    // Second tap while still held, then the first finger lets go.
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 3, CenterOf(*attack_));
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 3, CenterOf(*attack_));
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 1, CenterOf(*left_));
    Frame();
    EXPECT_EQ(attack.click, 2);
    EXPECT_EQ(left.release, 1);
    EXPECT_EQ(left.click, 1);
}

TEST_F(UiInput, CoverOverAButtonTakesItsTouches) {
    cover_->gameObject().SetActive(true);
    cover_->SetFillAmount(0.3f);  // partly drained: still covers the whole button
    // The hit test uses the cover's whole rectangle, not the part its fill paints.
    EXPECT_EQ(ui().RaycastAt(CenterOf(*skill_)), cover_);

    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 1, CenterOf(*skill_));
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 1, CenterOf(*skill_));
    ScriptedInput::Tap("Skill1");  // keys and scripts are blocked the same way
    ScriptedInput::TapWidget(*skill_);
    Frame();
    // Release is counted too: a touch that never pressed the button must not send it a release.
    EXPECT_EQ(skill.press + skill.release + skill.click, 0);

    cover_->gameObject().SetActive(false);  // cooldown over
    ScriptedInput::Tap("Skill1");
    Frame();
    // Exactly 1, so the taps blocked earlier were dropped and not saved up until the cover went
    // away.
    EXPECT_EQ(skill.click, 1);
}

TEST_F(UiInput, ReleaseGoesToThePressedButtonButClicksOnlyOverIt) {
    // Slide off the button before letting go: released, not clicked.
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 1, CenterOf(*left_));
    Push(InputEvent::Type::PointerMove, PointerKind::Touch, 1, CenterOf(*attack_));
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 1, CenterOf(*attack_));
    Frame();
    EXPECT_EQ(left.press, 1);
    EXPECT_EQ(left.release, 1);
    EXPECT_EQ(left.click, 0);
    // The finger came up over Attack, but a button the touch did not start on gets neither a press
    // nor a click.
    EXPECT_EQ(attack.press + attack.click, 0);

    // A button hidden while held still hears the release (a move flag must not stick).
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 2, CenterOf(*left_));
    Frame();
    // Hidden between down and up, so the release has to go to the button remembered at the press;
    // a hit test at {0, 0} would not find it.
    left_->gameObject().SetActive(false);
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 2, {0, 0});
    Frame();
    EXPECT_EQ(left.release, 2);
    EXPECT_EQ(left.click, 0);
}

TEST_F(UiInput, AHeldArrowHandsTheFingerOnlyToAnotherArrow) {
    // Both arrows need the flag: the held one to give the finger up, the other to receive it.
    // Attack is left without it.
    left_->SetHandsOverOnSlide(true);
    right_->SetHandsOverOnSlide(true);
    const struct {
        const char* name;
        PointerKind kind;
        std::int64_t id;
    } pointers[] = {{"touch", PointerKind::Touch, 3}, {"mouse", PointerKind::Mouse, -1}};
    for (const auto& p : pointers) {
        SCOPED_TRACE(p.name);
        // The tallies start from zero for each pointer kind, so the numbers below hold for touch
        // and mouse alike.
        left = right = attack = {};
        Push(InputEvent::Type::PointerDown, p.kind, p.id, CenterOf(*left_));
        Frame();
        ASSERT_EQ(left.press, 1);
        // Over a button of another kind and over empty screen the arrow stays held.
        Push(InputEvent::Type::PointerMove, p.kind, p.id, CenterOf(*attack_));
        Frame();
        Push(InputEvent::Type::PointerMove, p.kind, p.id, {960, 120});
        Frame();
        EXPECT_TRUE(left_->isPressed());
        EXPECT_EQ(attack.press, 0);
        // Onto the other arrow: the first lets go without a click, the second is held.
        Push(InputEvent::Type::PointerMove, p.kind, p.id, CenterOf(*right_));
        Frame();
        // Handing over ends the hold on the left arrow as a slide-off does, with a release and no
        // click, and the right arrow gets its press in the same frame.
        EXPECT_EQ(left.release, 1);
        EXPECT_EQ(left.click, 0);
        EXPECT_EQ(right.press, 1);
        EXPECT_TRUE(right_->isPressed());
        // And back again, then up.
        Push(InputEvent::Type::PointerMove, p.kind, p.id, CenterOf(*left_));
        Frame();
        EXPECT_EQ(right.release, 1);
        // The second press of the left arrow in this pass: the finger came back without ever being
        // lifted.
        EXPECT_EQ(left.press, 2);
        Push(InputEvent::Type::PointerUp, p.kind, p.id, CenterOf(*left_));
        Frame();
        EXPECT_EQ(left.release, 2);
        EXPECT_FALSE(left_->isPressed() || right_->isPressed());
        // No pointer may stay recorded as held, or the next pass would begin with a button already
        // down.
        EXPECT_EQ(ui().heldPointers(), 0);
    }

    // A held button that does not hand over keeps the finger, even onto an arrow.
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 4, CenterOf(*attack_));
    Frame();
    Push(InputEvent::Type::PointerMove, PointerKind::Touch, 4, CenterOf(*right_));
    Frame();
    // Attack never opted in, so sliding onto an arrow that did changes nothing.
    EXPECT_TRUE(attack_->isPressed());
    EXPECT_FALSE(right_->isPressed());
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 4, CenterOf(*right_));
    Frame();
    // The finger came up over the right arrow, so the release on Attack is no click.
    EXPECT_EQ(attack.click, 0);
}

TEST_F(UiInput, ButtonHeldByTwoSourcesReleasesWhenBothLetGo) {
    ScriptedInput::Press("MoveLeft");
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 4, CenterOf(*left_));
    Frame();
    // Two sources go down in the same frame, yet the button reports one press: it fires when the
    // button goes from free to held, not once per source.
    EXPECT_EQ(left.press, 1);
    ScriptedInput::Release("MoveLeft");
    Frame();
    // The touch still holds the button, so the binding letting go is not yet a release.
    EXPECT_EQ(left.release, 0);
    EXPECT_TRUE(left_->isPressed());
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 4, CenterOf(*left_));
    Frame();
    EXPECT_EQ(left.release, 1);
    // Clicks count per source, unlike press and release: the binding letting go over the button
    // made one and the finger the other.
    EXPECT_EQ(left.click, 2);
}

TEST_F(UiInput, NonInteractableButtonAndHiddenCanvasTakeNothing) {
    attack_->SetInteractable(false);
    ScriptedInput::Tap("Attack");
    Frame();
    EXPECT_EQ(attack.press + attack.click, 0);
    // Made interactable again, so that in the second half only the disabled canvas can stop the
    // input.
    attack_->SetInteractable(true);

    scene_->scene().FindObject("Canvas")->GetComponent<Canvas>()->SetEnabled(false);
    ScriptedInput::Tap("Attack");
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 1, CenterOf(*attack_));
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 1, CenterOf(*attack_));
    Frame();
    // A second frame would show input that was held back instead of dropped.
    Frame();
    EXPECT_EQ(attack.press + attack.click, 0);
}

TEST_F(UiInput, LostFocusLetsGoOfEverythingWithoutClicks) {
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 1, CenterOf(*left_));
    ScriptedInput::Press("Attack");
    Frame();
    InputEvent cancel;
    cancel.type = InputEvent::Type::PointerCancel;
    // One event ends the holds of all pointers, the finger on Left and the scripted press on
    // Attack alike.
    cancel.pointerId = kAllPointers;
    InputQueue::Get().Push(cancel);
    Frame();
    EXPECT_EQ(left.release, 1);
    EXPECT_EQ(attack.release, 1);
    // A cancelled hold ends in a release, so that movement stops, but must not trigger the
    // button's action.
    EXPECT_EQ(left.click + attack.click, 0);
    // The later key release is stale and changes nothing.
    ScriptedInput::Release("Attack");
    Frame();
    EXPECT_EQ(attack.release, 1);
}

TEST_F(UiInput, SliderFiresOncePerChange) {
    // Setting the value it already has does not notify.
    slider_->SetValue(0.5f);  // already 0.5
    EXPECT_EQ(sliderChanges, 0);
    slider_->SetValue(0.8f);
    EXPECT_EQ(sliderChanges, 1);
    EXPECT_FLOAT_EQ(lastSliderValue, 0.8f);
    slider_->SetValue(0.8f);
    slider_->SetValue(3.0f);  // clamped to 1: a change
    slider_->SetValue(1.0f);
    // Of the last three calls only the middle one counts: 0.8 is already set, 3.0 becomes 1.0, and
    // then 1.0 is no change.
    EXPECT_EQ(sliderChanges, 2);
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    // Moves the value silently. It also leaves the slider at 0.2, so the press at 0.25 below is a
    // real change and brings the count to 3.
    slider_->SetValueWithoutNotify(0.2f);
    EXPECT_EQ(sliderChanges, 2);

    // Dragging: press at the left quarter, drag to the far right, hold still, let go.
    const Rect r = ui().ScreenRectOf(*slider_->gameObject().GetComponent<RectTransform>());
    const float y = r.y + r.h / 2;
    Push(InputEvent::Type::PointerDown, PointerKind::Mouse, -1, {r.x + r.w * 0.25f, y});
    Frame();
    EXPECT_EQ(sliderChanges, 3);
    EXPECT_NEAR(slider_->value(), 0.25f, 1e-3);
    // Far beyond the right end: the drag goes on outside the slider and the value stops at 1.
    Push(InputEvent::Type::PointerMove, PointerKind::Mouse, -1, {r.x + r.w * 2, y});
    Frame();
    Push(InputEvent::Type::PointerMove, PointerKind::Mouse, -1, {r.x + r.w * 3, y});
    Push(InputEvent::Type::PointerUp, PointerKind::Mouse, -1, {r.x + r.w * 3, y});
    Frame();
    // Only the first move changed the value; the one at three widths is clamped to the same 1.0,
    // and the release sets nothing new.
    EXPECT_EQ(sliderChanges, 4);
    EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
    // The fill follows the value.
    EXPECT_FLOAT_EQ(slider_->fillRect()->anchorMax().x, 1.0f);
}

TEST_F(UiInput, TopmostOfOverlappingCanvasesWins) {
    GameObject& root = *scene_->scene().FindObject("Canvas");
    Canvas& popup = CreateCanvas(scene_->scene(), "Popup", 10);
    Counts ok;
    // This button lies over the centre of Attack, so one touch position is inside both and the
    // sorting order alone decides.
    Watch(CreateButton(popup.gameObject(), "Ok", {{1, 0}, {-300, 100}, {300, 300}}, Color::White()), ok);
    (void)root;
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 1, CenterOf(*attack_));
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 1, CenterOf(*attack_));
    Frame();
    EXPECT_EQ(ok.click, 1);
    EXPECT_EQ(attack.click, 0);
    // Now below the main canvas. The popup was created later, so this also shows that sorting
    // order outranks creation order.
    popup.SetSortingOrder(-1);
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 1, CenterOf(*attack_));
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 1, CenterOf(*attack_));
    Frame();
    EXPECT_EQ(attack.click, 1);
}

// A panel laid over the attack button, in its three states: fading out (passes touches
// through), shown but locked (takes them, presses nothing), and clipped away by a mask.
TEST_F(UiInput, GroupsAndMasksDecideWhatAPanelTakes) {
    GameObject& root = *scene_->scene().FindObject("Canvas");
    RectTransform& panel = CreateUiObject(root, "Panel", {{1, 0}, {-250, 50}, {300, 300}});
    CanvasGroup& group = panel.gameObject().AddComponent<CanvasGroup>();
    Counts inner;
    // Inner fills the whole panel once stretched on the next line, so a touch the panel takes
    // lands on a button that can be counted.
    Watch(CreateButton(panel.gameObject(), "Inner", {}, Color::White()), inner);
    panel.gameObject().GetChild(0).GetComponent<RectTransform>()->Stretch();
    // Taken once and used for every tap; only the panel's state changes between them, never the
    // touch position.
    const Vec2 at = CenterOf(*attack_);
    auto tap = [&] {
        Push(InputEvent::Type::PointerDown, PointerKind::Touch, 9, at);
        Push(InputEvent::Type::PointerUp, PointerKind::Touch, 9, at);
        Frame();
    };
    tap();
    EXPECT_EQ(inner.click, 1);
    // The group's setting covers its children too: Inner stops taking touches, although it is
    // still shown.
    group.SetBlocksRaycasts(false);
    tap();
    EXPECT_EQ(attack.click, 1) << "a panel that lets touches through";
    group.SetBlocksRaycasts(true);
    group.SetInteractable(false);
    tap();
    // The sum stays at 2, one click each from the taps before, so neither button heard this one.
    EXPECT_EQ(inner.click + attack.click, 2) << "a locked panel swallows the touch";
    // Unlocked again, so that only the mask can make a difference from here on.
    group.SetInteractable(true);
    // A mask over the bottom 150 units: the panel stays where it is but is cut off above that,
    // so the touch at the attack button's centre (y 200) reaches the button again.
    RectTransform& mask = CreateUiObject(root, "Mask");
    // Anchored along the bottom edge with its pivot there, the size {0, 150} means the parent's
    // full width and 150 units of height: a strip from y 0 to 150.
    mask.SetAnchors({0, 0}, {1, 0});
    mask.SetPivot({0.5f, 0});
    mask.SetSizeDelta({0, 150});
    mask.gameObject().AddComponent<RectMask2D>();
    // Passing false keeps the panel's local layout. The mask shares the canvas's width and bottom
    // edge, so the panel lands in the same place and only gains the clipping.
    panel.gameObject().SetParent(&mask.gameObject(), false);
    tap();
    EXPECT_EQ(inner.click, 1);
    // Screen y runs downward, so adding 20 goes below the strip's top edge. At one pixel per unit
    // that is y 130 on the canvas, which is inside the mask, the panel and the Attack button.
    const Vec2 low{at.x, ui().ScreenRectOf(mask).y + 20};  // inside the strip
    Push(InputEvent::Type::PointerDown, PointerKind::Touch, 9, low);
    Push(InputEvent::Type::PointerUp, PointerKind::Touch, 9, low);
    Frame();
    EXPECT_EQ(inner.click, 2);
    // Still 2 from the tap above the strip: inside it the panel is uncut and takes the touch
    // before Attack.
    EXPECT_EQ(attack.click, 2);
}

}  // namespace
}  // namespace eng
