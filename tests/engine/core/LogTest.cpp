// Capturing the debug log and replacing the assert handler.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace {

TEST(Log, CaptureGetsExactLinesAndRestoresThePreviousSink) {
    std::vector<std::string> outer;
    // This sink stands for whatever was installed before the capture. The inner block has to close
    // before "after" is logged, because the end of the capture's life is what puts this sink back.
    auto old = eng::Log::SetSink([&](std::string_view l) { outer.emplace_back(l); });
    {
        eng::LogCapture cap;
        eng::Log::Debug("File not found.");
        eng::Log::Warning("In take damage..");
        eng::Log::Error("in");
        EXPECT_EQ(cap.lines(), (std::vector<std::string>{"File not found.", "In take damage..", "in"}));
        EXPECT_TRUE(cap.Contains("in"));
        // Contains compares whole lines: "In take damage" is only the start of a captured line, so
        // it does not count.
        EXPECT_FALSE(cap.Contains("In take damage"));
    }
    eng::Log::Debug("after");
    EXPECT_EQ(outer, (std::vector<std::string>{"after"}));
    eng::Log::SetSink(std::move(old));
}

int gAsserts = 0;
TEST(Log, AssertGoesThroughTheInstalledHandler) {
    // The handler captures nothing, so its count lives at namespace scope. It returns normally,
    // which lets the test run on past the failed assert.
    auto old = eng::SetAssertHandler([](const char*, const char* msg, const char*, int) {
        ++gAsserts;
        EXPECT_STREQ(msg, "must be positive");
    });
    const int value = -1;
    ENG_ASSERT(value > 0, "must be positive");
    ENG_ASSERT(value < 0, "never fires");
    EXPECT_EQ(gAsserts, 1);
    eng::SetAssertHandler(old);
}

}  // namespace
