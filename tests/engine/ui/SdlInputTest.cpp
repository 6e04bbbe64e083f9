/*
 * Feeds hand-built SDL events, and in one test events from a virtual pad, through SdlInput and
 * checks which on-screen buttons react. Handle takes each event as it comes, and a later Frame
 * lets the scene's UI act on the queued input, so press and click counters are read after Frame.
 * InputQueue and the Display view are global state, which the fixture sets before each test and
 * puts back afterwards. The last three tests leave widgets aside and exercise how KeyBindings
 * parses, overrides, saves and reloads its JSON, with log output captured to count the warnings.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TestScene.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/SdlInput.h"
#include "engine/render/Display.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HelpOverlay.h"
#include "engine/ui/InputQueue.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

namespace eng {
namespace {

// MoveLeft has two keys and two pad inputs so that tests can let go of one while another still
// holds it. Jump has one of each, which makes a replaced binding easy to detect.
constexpr const char* kBindings = R"({"bindings": [
  {"name": "MoveLeft", "label": "Move left", "keys": ["A", "Left"], "pad": ["dpleft", "leftx-"]},
  {"name": "Jump", "keys": ["Space"], "pad": ["a"]}
]})";

// Collects log lines for as long as it lives. The sink captures this, so the destructor has to
// remove it before the vector goes away. Captures must not nest, because the inner destructor
// would leave an empty sink in place of the outer one.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // The line arrives as a view, so it is copied into a string that stays valid after the
        // logging call returns.
        Log::SetSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { Log::SetSink({}); }
};

// Only the scancode is filled in, so a binding has to match on the physical key, not on the
// character it types.
SDL_Event Key(Uint32 type, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}
// Finger positions are fractions of the window, unlike the pixels Mouse takes: (0.5, 0.5) in the
// 1280 x 960 window is pixel (640, 480).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Motion and button data are separate members of the SDL_Event union, so the fields must be
// written to the member that the type selects. Pass SDL_TOUCH_MOUSEID as which to imitate a mouse
// event that SDL derives from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

// A 1280 x 960 (4:3) window: the 16:9 view is 1280 x 720 with bars of 120 above and below.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputQueue::Get().Clear();
        // A fatal failure here skips the rest of SetUp and the test body, but TearDown still runs,
        // so it must cope with null scene_ and input_.
        ASSERT_TRUE(bindings_.Parse(kBindings, "test", false));
        input_ = std::make_unique<SdlInput>(bindings_);
        input_->SetWindowSize(1280, 960);
        // The width limits the fit: 1280 * 9 / 16 = 720 high, and (960 - 720) / 2 = 120 is left
        // for each bar.
        Display::SetView(1280, 720, {0, 120}, 1);
        scene_ = std::make_unique<TestScene>([this](Scene& s) {
            Canvas& c = CreateCanvas(s, "Canvas");
            // Centred: at window point (640, 480).
            left_ = &CreateButton(c.gameObject(), "Left", {{0.5f, 0.5f}, {}, {300, 300}}, Color::White(), {},
                                  {}, "MoveLeft");
            // Lower-left corner of the view: window (0..133, 827..960 - bar).
            jump_ = &CreateButton(c.gameObject(), "Jump", {{0, 0}, {0, 0}, {200, 200}}, Color::White(), {},
                                  {}, "Jump");
        });
        // The UI is told the size of the view, not of the window, so window point (640, 480) has
        // to reach it as (640, 360) once the bar of 120 is taken off.
        ui().SetOutputSize(1280, 720);
        left_->onPress.AddListener([this] { ++leftPress; });
        left_->onRelease.AddListener([this] { ++leftRelease; });
        left_->onClick.AddListener([this] { ++leftClick; });
        jump_->onClick.AddListener([this] { ++jumpClick; });
    }
    // The next test shares this process, so the view goes back to 1920 x 1080 and leftover input
    // is dropped. The queue is cleared last, after the objects that might still add to it are
    // gone.
    void TearDown() override {
        scene_.reset();
        input_.reset();
        Display::SetView(1920, 1080);
        InputQueue::Get().Clear();
    }
    UiSystem& ui() { return scene_->scene().GetSystem<UiSystem>(); }
    void Feed(const SDL_Event& e) { input_->Handle(e); }
    void Frame() { scene_->Frame(); }

    // Declared before input_, which is built from it, so it is also destroyed after input_.
    KeyBindings bindings_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<TestScene> scene_;
    // These point at widgets created inside the scene, so use them only between SetUp and the
    // reset of scene_ in TearDown.
    Button *left_ = nullptr, *jump_ = nullptr;
    int leftPress = 0, leftRelease = 0, leftClick = 0, jumpClick = 0;
};

// The canvas is drawn at 1280 / 1920 = 2/3, so the 200-unit Jump button covers about 133 pixels,
// window y 707 to 840. Point (40, 820) is inside it, while (40, 900) is 60 pixels below the view.
TEST_F(SdlInputTest, TouchAndMouseLandWhereTheyAreOnTheLetterboxedView) {
    Feed(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.5f));  // window (640, 480): the centre button
    Frame();
    EXPECT_EQ(leftPress, 1);
    Feed(Finger(SDL_FINGERUP, 11, 0.5f, 0.5f));
    // Bottom-left of the view is window y 840 (960 - 120), not the window's own corner.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 40, 820));
    // Down and up are fed without a Frame between them, so a click shorter than one frame must
    // still count.
    Feed(Mouse(SDL_MOUSEBUTTONUP, 40, 820));
    Frame();
    EXPECT_EQ(leftClick, 1);
    EXPECT_EQ(jumpClick, 1);
    // In the bar below the view: nothing.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 40, 900));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 40, 900));
    Frame();
    EXPECT_EQ(jumpClick, 1);
}

TEST_F(SdlInputTest, TwoFingersAreTwoPointersAndEmulatedMouseIsIgnored) {
    Feed(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    // What SDL adds for the same touch when emulation is on: must not press a second time.
    Feed(Mouse(SDL_MOUSEBUTTONDOWN, 640, 480, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_EQ(left_->pressCount(), 1);
    // The same spot as mouse pixel (40, 820), given as fractions. Finger 1 is still down, so this
    // tap must click Jump without disturbing the hold on Left.
    Feed(Finger(SDL_FINGERDOWN, 2, 40.0f / 1280, 820.0f / 960));
    Feed(Finger(SDL_FINGERUP, 2, 40.0f / 1280, 820.0f / 960));
    Frame();
    EXPECT_EQ(jumpClick, 1);
    EXPECT_EQ(leftPress, 1);
    EXPECT_EQ(leftRelease, 0);
    Feed(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    Feed(Mouse(SDL_MOUSEBUTTONUP, 640, 480, SDL_TOUCH_MOUSEID));
    Frame();
    EXPECT_EQ(leftRelease, 1);
    EXPECT_EQ(leftClick, 1) << "one touch, one click";
}

// A button bound to several keys stays pressed until the last of them goes up. Left goes down
// before A comes up, so the hold is never interrupted and the whole sequence gives one press, one
// release and one click.
TEST_F(SdlInputTest, KeysHoldTheBoundButtonAndIgnoreRepeats) {
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    Frame();
    for (int i = 0; i < 5; ++i) Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A, true));
    Frame();
    EXPECT_EQ(leftPress, 1);
    EXPECT_TRUE(left_->isPressed());
    // A second key of the same binding, then both released.
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_A));
    Frame();
    EXPECT_EQ(leftRelease, 0);
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    Frame();
    EXPECT_EQ(leftRelease, 1);
    EXPECT_EQ(leftClick, 1);
    // An unbound key and a stray key-up do nothing.
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_Z));
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    Frame();
    EXPECT_EQ(jumpClick, 0);
}

TEST_F(SdlInputTest, PadButtonsAndStickDirectionsPressTheirBindings) {
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.which = 3;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    Feed(b);
    b.type = SDL_CONTROLLERBUTTONUP;
    Feed(b);
    Frame();
    EXPECT_EQ(jumpClick, 1);

    // Sends one stick position and runs a frame. The fraction is scaled to SDL's 16-bit range, for
    // example -0.8 becomes -26213.
    auto axis = [&](float v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = static_cast<Sint16>(v * 32767);
        Feed(e);
        Frame();
    };
    axis(-0.3f);  // inside the dead zone
    EXPECT_EQ(leftPress, 0);
    // Pressing and releasing use different thresholds, so a stick hovering near one value does not
    // flicker: -0.3 is too little to press, yet -0.4 is enough to keep an existing press.
    axis(-0.8f);
    EXPECT_EQ(leftPress, 1);
    axis(-0.4f);  // above the release threshold: still held
    EXPECT_EQ(leftRelease, 0);
    axis(-0.1f);
    EXPECT_EQ(leftRelease, 1);
}

// Losing focus must end the press, since the key-up may never arrive, but must not count as a
// click the player made. The key also has to be forgotten, or the next key-down would not register
// as a second press.
TEST_F(SdlInputTest, FocusLossReleasesHeldKeysWithoutClicking) {
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    Frame();
    input_->OnFocusLost();
    Frame();
    EXPECT_EQ(leftRelease, 1);
    EXPECT_EQ(leftClick, 0);
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_A));  // after focus returns: stale, ignored
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    Frame();
    EXPECT_EQ(leftPress, 2);
}

TEST_F(SdlInputTest, F1TogglesTheHelpOverlayWhichCoversTheGame) {
    // The toggle runs inside Handle, not in the next Frame, which is why IsShown is checked
    // straight after Feed.
    input_->SetHelpToggle([this] { HelpOverlay::Toggle(scene_->scene(), bindings_.HelpLines()); });
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_F1));
    EXPECT_TRUE(HelpOverlay::IsShown(scene_->scene()));
    Feed(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Feed(Finger(SDL_FINGERUP, 5, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(leftPress, 0) << "the overlay swallows touches";
    EXPECT_FALSE(HelpOverlay::IsShown(scene_->scene())) << "and a tap closes it";
    Feed(Key(SDL_KEYUP, SDL_SCANCODE_F1));
    // H is a second key for the same toggle. The tap had closed the overlay, so this shows it
    // again.
    Feed(Key(SDL_KEYDOWN, SDL_SCANCODE_H));
    EXPECT_TRUE(HelpOverlay::IsShown(scene_->scene()));
}

// A virtual pad through SDL's own event queue: the converter opens the controller when it
// is attached, then its buttons and stick press the bound widgets.
TEST_F(SdlInputTest, VirtualControllerDrivesTheButtons) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Sizing the pad by the controller limits makes the button and axis constants used below valid
    // indices on the raw joystick.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* joy = SDL_JoystickOpen(index);
    ASSERT_NE(joy, nullptr);
    // Virtual pad values take effect only when SDL updates its joysticks, which polling does.
    // Press and release therefore need a pump each, or just the final state would be seen.
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Feed(e);
        Frame();
    };
    // SDL reports controller buttons only for an opened controller, so the pad has to be picked up
    // before the first button is set.
    pump();  // CONTROLLERDEVICEADDED
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    pump();
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 0);
    pump();
    EXPECT_EQ(jumpClick, 1);
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTX, -30000);
    pump();
    EXPECT_EQ(leftPress, 1);
    EXPECT_TRUE(left_->isPressed());
    // Unplugging the pad lets go of what it held.
    SDL_JoystickClose(joy);
    // The stick was never moved back to the centre, so the release checked below comes from the
    // pad's removal.
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_EQ(leftRelease, 1);
    // The converter must go while the controller subsystem is still running, since it holds the
    // opened pad. The reset in TearDown then finds a null pointer and does nothing.
    input_.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(KeyBindingsFile, ShippedDefaultsLoadCleanly) {
    LogCapture log;
    KeyBindings b;
    ASSERT_TRUE(b.LoadDefaults(KeyBindings::DefaultsPath()));
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    for (const char* name : {"MoveLeft", "MoveRight", "Jump", "Attack", "Skill1", "Skill2", "Skill3",
                             "SpeedBoost", "DefenseBoost", "FinalSkill", "Switch", "Pause"}) {
        const KeyBindings::Binding* x = b.Find(name);
        ASSERT_NE(x, nullptr) << name;
        EXPECT_FALSE(x->keys.empty()) << name;
        EXPECT_FALSE(x->pad.empty()) << name;
    }
    // F1 and H stay free for the help overlay.
    EXPECT_FALSE(b.IsKeyBound(SDL_SCANCODE_F1));
    EXPECT_FALSE(b.IsKeyBound(SDL_SCANCODE_H));
}

TEST(KeyBindingsFile, SettingsFileOverridesOrIsRejectedWithOneLine) {
    KeyBindings b;
    ASSERT_TRUE(b.Parse(kBindings, "defaults", false));
    // ForKey returns numeric binding ids, not names, so Jump's id is looked up for the
    // comparisons.
    const int jump = BindingNames::Find("Jump");

    struct Case {
        const char* name;
        const char* text;
        bool accepted;
    } bad[] = {
        {"truncated", R"({"bindings": [{"name": "Jump", "keys": ["K"])", false},
        {"not an object", R"([1, 2, 3])", false},
        {"no list", R"({"bindings": {"Jump": "K"}})", false},
        {"entry without name", R"({"bindings": [{"keys": ["K"]}]})", false},
        {"keys not a list", R"({"bindings": [{"name": "Jump", "keys": "K"}]})", false},
        {"empty file", "", false},
    };
    // All cases run against the same bindings, so anything a rejected text managed to apply would
    // show up here or in a later case. Each pass has its own capture, which keeps the count of one
    // line per case.
    for (const Case& c : bad) {
        LogCapture log;
        EXPECT_FALSE(b.Parse(c.text, "/data/keybindings.json", true)) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_NE(log.lines[0].find("/data/keybindings.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("keeping"), std::string::npos) << log.lines[0];
        // Defaults untouched.
        ASSERT_EQ(b.ForKey(SDL_SCANCODE_SPACE).size(), 1u) << c.name;
        EXPECT_EQ(b.ForKey(SDL_SCANCODE_SPACE)[0], jump);
        EXPECT_TRUE(b.ForKey(SDL_SCANCODE_K).empty()) << c.name;
    }

    // A good file rebinds Jump to K; a misspelt key is skipped with a warning, the rest applies.
    LogCapture log;
    // An override entry replaces the whole binding it names, keys and pad inputs alike, and leaves
    // other bindings alone. An unknown key costs a warning but does not make Parse fail.
    ASSERT_TRUE(b.Parse(R"({"bindings": [{"name": "Jump", "keys": ["K", "Spcae"]}]})", "settings", true));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("Spcae"), std::string::npos);
    EXPECT_TRUE(b.ForKey(SDL_SCANCODE_SPACE).empty());
    ASSERT_EQ(b.ForKey(SDL_SCANCODE_K).size(), 1u);
    EXPECT_TRUE(b.IsKeyBound(SDL_SCANCODE_A)) << "bindings not named keep their keys";
    // The pad inputs of Jump were replaced too (the entry gave none).
    EXPECT_TRUE(b.ForPad({KeyBindings::PadInput::Kind::Button, SDL_CONTROLLER_BUTTON_A}).empty());
}

TEST(KeyBindingsFile, RebindingWritesASettingsFileThatReadsBack) {
    KeyBindings defaults, b;
    ASSERT_TRUE(defaults.Parse(kBindings, "defaults", false));
    ASSERT_TRUE(b.Parse(kBindings, "defaults", false));
    b.Rebind("Jump", {SDL_SCANCODE_K, SDL_SCANCODE_UP});
    const std::string path = (std::filesystem::temp_directory_path() / "cw_ui_keybindings.json").string();
    ASSERT_TRUE(b.SaveOverrides(path, defaults));

    // Overrides are loaded on top of freshly parsed defaults, so MoveLeft must come through
    // unchanged while Jump takes the saved keys in their saved order.
    KeyBindings reread;
    ASSERT_TRUE(reread.Parse(kBindings, "defaults", false));
    LogCapture log;
    ASSERT_TRUE(reread.LoadOverrides(path));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(reread.Find("Jump")->keys, (std::vector<SDL_Scancode>{SDL_SCANCODE_K, SDL_SCANCODE_UP}));
    EXPECT_EQ(reread.Find("MoveLeft")->keys, defaults.Find("MoveLeft")->keys);
    // Besides cleaning up, this makes the same path serve as the missing file below.
    std::filesystem::remove(path);
    // A missing settings file is normal and silent.
    EXPECT_TRUE(reread.LoadOverrides(path));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace eng
