// The pad as a player meets it in a real level: its Back button opens and closes the controls
// (B and Start close them too), a pad plugged in or out is told in a notice, and unplugging
// the pad being played with pauses the level as leaving the window does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/platform/KeyBindings.h"
#include "engine/platform/SdlInput.h"
#include "engine/time/Time.h"
#include "engine/ui/HelpOverlay.h"
#include "engine/ui/NoticeStrip.h"
#include "tests/game/level/RealLevel.h"

namespace {

// Feeds hand-built SDL events to SdlInput while a real level runs, then reads the pause state, the
// help overlay and the notice strip. Press and Key send a down event, run a frame, send the up
// event and run another, so the level gets a frame with the button held and one after its release.
// One level serves all the cases of a test, so each case has to leave it unpaused and with the
// controls closed for the next.
class PadPlayTest : public ::testing::Test {
protected:
    PadPlayTest() {
        keys_.LoadDefaults(eng::KeyBindings::DefaultsPath());
        input_.UseDesktopOverlays();
    }
    void Send(Uint32 type, SDL_JoystickID pad, int button = 0) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so the type decides which member may be filled: cdevice for a pad
        // coming or going, cbutton for a press, where button counts.
        if (type == SDL_CONTROLLERDEVICEREMOVED || type == SDL_CONTROLLERDEVICEADDED)
            e.cdevice.which = pad;
        else
            e.cbutton.which = pad, e.cbutton.button = static_cast<Uint8>(button);
        input_.Handle(e);
    }
    void Press(SDL_JoystickID pad, SDL_GameControllerButton b) {
        Send(SDL_CONTROLLERBUTTONDOWN, pad, b);
        level_.Frames(1);
        Send(SDL_CONTROLLERBUTTONUP, pad, b);
        level_.Frames(1);
    }
    void Key(SDL_Scancode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = k;
        input_.Handle(e);
        level_.Frames(1);
        // The same event is sent again with only its type changed, so the release carries the same
        // scancode.
        e.type = SDL_KEYUP;
        input_.Handle(e);
        level_.Frames(1);
    }
    // A stopped clock alone is not enough; the pause panel must be up too.
    bool Paused() { return eng::Time::timeScale() == 0 && level_.level().pauseBackground->activeSelf(); }
    bool HelpUp() { return eng::HelpOverlay::IsShown(level_.scene().scene()); }

    adstest::AdsSandbox ads;
    realtest::RealLevel level_;
    eng::KeyBindings keys_;
    // Built from keys_, so it has to stay declared after it: members are initialised in
    // declaration order.
    eng::SdlInput input_{keys_};
};

TEST_F(PadPlayTest, UnpluggingThePadInUsePausesTheLevelAndEveryPadGoingIsTold) {
    struct Case {
        const char* what;
        SDL_JoystickID unplugged;
        bool keyboardLast;
        bool pauses;
    } const cases[] = {
        {"the pad in use", 7, false, true},
        {"another pad", 8, false, false},
        {"the pad, with the keyboard used since", 7, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level_.Run(0.5f);
        ASSERT_FALSE(Paused());
        // Makes pad 7 the last device used. In the third case the D key then takes over, and
        // removing pad 7 no longer pauses.
        Press(7, SDL_CONTROLLER_BUTTON_A);
        if (c.keyboardLast) Key(SDL_SCANCODE_D);
        Send(SDL_CONTROLLERDEVICEREMOVED, c.unplugged);
        level_.Frames(2);
        EXPECT_EQ(Paused(), c.pauses);
        EXPECT_NE(eng::NoticeStrip::Shown(level_.scene().scene()).find("disconnected"), std::string::npos);
        // Resumes only in the case that paused, since the next one begins by asserting an unpaused
        // level.
        if (Paused()) level_.level().OnButtonResumePressed();
        // Half a second past the notice's own time, so a notice found in the next case cannot be
        // left over from this one.
        level_.Run(eng::NoticeStrip::kSeconds + 0.5f);
        EXPECT_EQ(eng::NoticeStrip::Shown(level_.scene().scene()), "") << "the notice goes by itself";
    }
}

TEST_F(PadPlayTest, BackOpensAndClosesTheControlsAndBStartAndEscapeCloseThem) {
    struct Case {
        const char* what;
        SDL_GameControllerButton padClose;
        SDL_Scancode keyClose;
    } const cases[] = {
        {"Back", SDL_CONTROLLER_BUTTON_BACK, SDL_SCANCODE_UNKNOWN},
        {"B", SDL_CONTROLLER_BUTTON_B, SDL_SCANCODE_UNKNOWN},
        {"Start", SDL_CONTROLLER_BUTTON_START, SDL_SCANCODE_UNKNOWN},
        {"Escape", SDL_CONTROLLER_BUTTON_INVALID, SDL_SCANCODE_ESCAPE},
    };
    // A row closes with its key if it has one, otherwise with its pad button; the Escape row's
    // invalid button is therefore never sent.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Press(1, SDL_CONTROLLER_BUTTON_BACK);
        ASSERT_TRUE(HelpUp());
        if (c.keyClose != SDL_SCANCODE_UNKNOWN)
            Key(c.keyClose);
        else
            Press(1, c.padClose);
        EXPECT_FALSE(HelpUp());
        EXPECT_FALSE(Paused()) << "closing the controls is all the press did";
    }
    // The help lines name the pad as players do.
    const std::string lines = [&] {
        std::string all;
        // The line break keeps a name from being matched across the end of one entry and the start
        // of the next.
        for (const eng::HelpLine& l : keys_.HelpLines()) all += l.keys + "\n";
        return all;
    }();
    for (const char* name : {"D-pad left", "Left stick left", "LT", "RT", "Right stick click", "Back"})
        EXPECT_NE(lines.find(name), std::string::npos) << name << " in\n" << lines;
    // SDL's own name for the left D-pad button must not reach the player.
    EXPECT_EQ(lines.find("dpleft"), std::string::npos) << lines;
}

}  // namespace
