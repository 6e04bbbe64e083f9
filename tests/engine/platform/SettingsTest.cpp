/*
 * Drives Settings against real files in a temporary folder: a missing, damaged or sound file is
 * loaded, values are changed, and a second Settings object reads them back, so it sees only what
 * reached the disk. The fixture makes the folder before each test and deletes it afterwards, and
 * each test decides what stands at the settings path before Load. A LogCapture opened ahead of the
 * call under test counts the warnings. The last test uses the same fixture for the move of an old
 * key binding file.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/KeyBindings.h"
#include "engine/platform/SdlInput.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Binary mode and stream buffer iterators keep every byte, so the comparisons are exact. A file
// that cannot be opened reads as an empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    ~SettingsTest() override { fs::remove_all(dir_); }
    const fs::path dir_ = fs::temp_directory_path() / ("cw-settings-" + std::to_string(::getpid()));
    // The fixture leaves "nested" unmade, so a Change that succeeds on a fresh folder has had to
    // make it. This is built from dir_, which must stay declared first.
    const std::string file_ = (dir_ / "nested" / Settings::kFileName).string();
};

TEST_F(SettingsTest, AMissingFileIsDefaultsSilentlyAndAChangeComesBackOnTheNextStart) {
    Settings s;
    LogCapture log;
    s.Load(file_);
    EXPECT_EQ(s.values(), Settings::Values{});
    EXPECT_FALSE(s.damaged());
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(fs::exists(file_)) << "nothing is written before the player changes something";

    Settings::Values v;
    v.fullscreen = true, v.width = 1600, v.height = 900, v.vsync = false, v.ads = true;
    int told = 0;
    // told is checked right after Change returns, so the listener has to be called within Change,
    // once.
    s.AddListener([&](const Settings::Values& before, const Settings::Values& now) {
        ++told;
        EXPECT_EQ(before, Settings::Values{});
        EXPECT_EQ(now, v);
    });
    std::string error;
    ASSERT_TRUE(s.Change(v, &error)) << error;
    EXPECT_EQ(told, 1);
    Settings again;
    again.Load(file_);
    EXPECT_EQ(again.values(), v);
    EXPECT_FALSE(fs::exists(file_ + ".tmp"));
}

TEST_F(SettingsTest, ADamagedFileGivesDefaultsOneWarningAndStaysUntilAChange) {
    struct Case {
        const char* text;
        Settings::Values expect;  // what the sound part of the file still gives
        const char* says;
    };
    Settings::Values wideOnly;
    wideOnly.width = 1600;
    // The first three rows hold no object at all and give plain defaults. In the others a bad
    // field costs only itself: with width 1600 and height 10, the width is kept and the height
    // falls back. Two bad fields still make one warning, which names both.
    const Case cases[] = {
        {"{\"fullscreen\": tru", {}, "not a JSON object"},
        {"[1, 2]", {}, "not a JSON object"},
        {"", {}, "not a JSON object"},
        {"{\"fullscreen\": \"yes\", \"width\": 1600}", wideOnly, "\"fullscreen\""},
        {"{\"width\": 1600, \"height\": 10}", wideOnly, "\"height\""},
        {"{\"width\": 1600, \"height\": 9e99}", wideOnly, "\"height\""},
        {"{\"width\": 1600, \"vsync\": 1, \"ads\": null}", wideOnly, "\"vsync\", \"ads\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::create_directories(fs::path(file_).parent_path());
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // Load reads it.
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << c.text;
        Settings s;
        LogCapture log;
        s.Load(file_);
        EXPECT_EQ(s.values(), c.expect);
        EXPECT_TRUE(s.damaged());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find(c.says), std::string::npos) << log.lines()[0];
        EXPECT_EQ(Read(file_), c.text) << "loading never rewrites";

        // Flipping a loaded value makes a real change whatever the default is.
        Settings::Values v = s.values();
        v.vsync = !v.vsync;
        ASSERT_TRUE(s.Change(v));
        EXPECT_FALSE(s.damaged());
        EXPECT_EQ(Read(file_ + ".bad"), c.text) << "the damaged file is kept aside";
        Settings again;
        again.Load(file_);
        EXPECT_EQ(again.values(), v);
        EXPECT_FALSE(again.damaged());
        // Removed so that the next round's ".bad" file can only come from its own Change.
        fs::remove(file_ + ".bad");
    }
}

TEST_F(SettingsTest, AFailedWriteSaysSoAndTheValuesStillHold) {
    // A plain file under the folder's name makes creating the folder fail.
    std::ofstream(dir_ / "nested") << "a file where the folder should be";
    Settings s;
    s.Load(file_);
    Settings::Values v;
    v.ads = true;
    LogCapture log;
    std::string error;
    EXPECT_FALSE(s.Change(v, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(s.values().ads);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// Key bindings kept in the data directory by older versions move beside the settings once;
// a file already there wins and the old one is left alone.
TEST_F(SettingsTest, OldKeyBindingsMoveBesideTheSettingsOnce) {
    const fs::path data = dir_ / "data", config = dir_ / "config";
    const std::string newFile = (config / KeyBindings::kOverrideFileName).string();
    struct Case {
        bool old, already;
        std::string expectNew;
        bool oldStays;
    } const cases[] = {
        {true, false, "old", false},
        {true, true, "new", true},
        {false, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.old ? "old" : "no old") + (c.already ? ", one there" : ""));
        fs::remove_all(data);
        fs::remove_all(config);
        fs::create_directories(data);
        if (c.old) std::ofstream(data / KeyBindings::kOverrideFileName) << "old";
        // Without this branch the config folder does not exist, so in the first row the move has
        // to make it.
        if (c.already) {
            fs::create_directories(config);
            std::ofstream(newFile) << "new";
        }
        LogCapture log;
        // True in all three rows: having nothing to move, or finding a file already there, is no
        // failure.
        EXPECT_TRUE(SdlInput::MoveOldBindings(data.string(), newFile));
        EXPECT_EQ(fs::exists(newFile) ? Read(newFile) : "", c.expectNew);
        EXPECT_EQ(fs::exists(data / KeyBindings::kOverrideFileName), c.oldStays);
        EXPECT_EQ(log.lines().size(), c.old && !c.already ? 1u : 0u);
    }
}

}  // namespace
}  // namespace eng
