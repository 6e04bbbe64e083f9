/*
 * Three parts are tested separately: a clock that turns display ticks into logic frames, the
 * parsing of command-line options, and the delivery of focus changes to listeners. Clock and
 * option cases get fresh objects, but PlatformEvents is used through static calls, so the focus
 * test has to put back what it changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/AppOptions.h"
#include "engine/platform/FrameClock.h"
#include "engine/platform/PlatformEvents.h"

namespace eng {
namespace {

TEST(FrameClock, LogicRunsAtSixtyWhateverTheDisplayDoes) {
    struct Case {
        const char* display;
        double tick;
        int ticks;
        int expectedFrames;
    };
    // Each row covers about ten seconds, so 600 frames are due. The short 60 Hz row adds up to
    // only 9.96 s, or 597.6 frames by plain division; it passes because a tick that close to a
    // sixtieth yields a whole frame.
    const Case cases[] = {
        {"60 Hz", 1.0 / 60, 600, 600},    {"60 Hz measured a bit short", 0.0166, 600, 600},
        {"144 Hz", 1.0 / 144, 1440, 600}, {"30 Hz", 1.0 / 30, 300, 600},
        {"75 Hz", 1.0 / 75, 750, 600},
    };
    for (const Case& c : cases) {
        FrameClock clock;
        int frames = 0;
        for (int i = 0; i < c.ticks; ++i) frames += clock.Advance(c.tick);
        EXPECT_NEAR(frames, c.expectedFrames, 1) << c.display;
    }
}

TEST(FrameClock, AStallIsClampedNotReplayed) {
    FrameClock clock(1.0 / 60, 4);
    EXPECT_EQ(clock.Advance(2.0), 4);
    // Two seconds hold 120 frames, of which 4 were given; getting just 1 here shows that the other
    // 116 were dropped.
    EXPECT_EQ(clock.Advance(1.0 / 60), 1);
    EXPECT_EQ(clock.Advance(-1), 0);  // a clock that goes backwards adds nothing
}

TEST(AppOptions, ParsesTheGameFlags) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--windowed", "--seed", "42", "--data-dir", "/tmp/cw", "--size", "800x450"},
                                o, error))
        << error;
    EXPECT_EQ(o.windowMode, AppOptions::WindowMode::kWindowed);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, "/tmp/cw");
    EXPECT_EQ(o.width, 800);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_FALSE(o.ads);

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    // The last two sizes each miss the minimum on one side only, so width and height are both
    // checked.
    const Bad bad[] = {{{"--seed"}, "needs a value"},
                       {{"--seed", "x1"}, "whole number"},
                       {{"--size", "12"}, "WIDTHxHEIGHT"},
                       {{"--size", "319x180"}, "at least 320x180"},
                       {{"--size", "640x179"}, "at least 320x180"},
                       {{"--fly"}, "unknown option"}};
    for (const Bad& b : bad) {
        AppOptions x;
        EXPECT_FALSE(ParseAppOptions(b.args, x, error));
        EXPECT_NE(error.find(b.says), std::string::npos) << error;
    }
}

TEST(PlatformEvents, FocusListenersHearChangesOnce) {
    std::vector<bool> heard;
    int id = PlatformEvents::AddFocusListener([&](bool f) { heard.push_back(f); });
    PlatformEvents::NotifyFocus(false);
    PlatformEvents::NotifyFocus(false);  // no change, no call
    PlatformEvents::NotifyFocus(true);
    // The callback holds a reference to the local vector, so it must be gone before the test
    // returns. The later true also leaves focus as the first false needed it.
    PlatformEvents::RemoveListener(id);
    PlatformEvents::NotifyFocus(false);
    PlatformEvents::NotifyFocus(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace eng
