/*
 * Checks which data, config and cache folders Storage picks from an explicit directory, the
 * environment and the data directory option, when it creates them, and what it reports when it
 * cannot. Storage, AppOptions and the environment are shared by the whole process, so the fixture
 * resets Storage around each test and ScopedEnv puts variables back when its scope ends. The
 * folders asked for lie under a root that is made afresh for each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"
#include "engine/platform/Storage.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// Sets (or unsets) an environment variable for one test and puts it back afterwards.
class ScopedEnv {
public:
    // No value unsets the variable, while an empty string sets it to empty; the tests need both.
    // The old value is copied into a string because the pointer from getenv may not survive the
    // setenv below.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the callers pass literals.
    const char* name_;
    // Empty when the variable was not set before, which the destructor answers with unsetenv
    // rather than an empty value.
    std::optional<std::string> old_;
};

class StorageTest : public ::testing::Test {
protected:
    // The folder carries the running test's name, so tests do not share one, and leftovers of an
    // earlier run are cleared first.
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("cw_storage_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        Storage::Reset();
    }
    void TearDown() override {
        Storage::Reset();
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_F(StorageTest, DataDirOverrideIsCreatedAndUsed) {
    // Neither level exists yet, and the slash at the end must be gone from dataPath().
    std::string dir = (root_ / "nested" / "data").string() + "/";
    std::string error;
    ASSERT_TRUE(Storage::Use(dir, error)) << error;
    EXPECT_TRUE(fs::is_directory(root_ / "nested" / "data"));
    EXPECT_EQ(Storage::dataPath(), (root_ / "nested" / "data").string());  // no trailing slash
    const std::string save = Storage::dataPath() + "/gameinfos.abc";
    EXPECT_FALSE(Storage::FileExists(save));
    std::ofstream(save) << "x";
    EXPECT_TRUE(Storage::FileExists(save));
    EXPECT_FALSE(Storage::FileExists(Storage::dataPath()));  // a directory is not a file
    EXPECT_FALSE(Storage::FileExists(""));
}

TEST_F(StorageTest, RelativeOverrideBecomesAbsolute) {
    auto cwd = fs::current_path();
    fs::current_path(root_);
    std::string path, error;
    bool ok = Storage::Resolve("rel/dir", path, error);
    // The working directory belongs to the process, so it is put back before the ASSERT, which
    // would leave the test at once on failure.
    fs::current_path(cwd);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(path, (root_ / "rel" / "dir").string());
}

TEST_F(StorageTest, OverrideThatCannotBeCreatedIsAClearError) {
    // A plain file stands where a parent folder is needed, so the directory below it cannot be
    // made.
    std::ofstream(root_ / "file") << "in the way";
    std::string dir = (root_ / "file" / "data").string();
    std::string error;
    EXPECT_FALSE(Storage::Use(dir, error));
    EXPECT_NE(error.find("cannot create the data directory " + dir), std::string::npos) << error;
}

TEST_F(StorageTest, PrefPathFollowsXdgDataHome) {
    ScopedEnv xdg("XDG_DATA_HOME", (root_ / "xdg").string());
    std::string path, error;
    ASSERT_TRUE(Storage::PrefPath(path, error)) << error;
    EXPECT_EQ(path, (root_ / "xdg" / "Castlewatch").string());
    EXPECT_TRUE(fs::is_directory(path));
}

TEST_F(StorageTest, EmptyOrRelativeXdgDataHomeCountsAsUnset) {
    // An empty value taken literally would put the folder at the file system's root. Whether one
    // was there already is noted first, so that the check below blames only this test's own calls.
    const bool rootHadIt = fs::exists("/Castlewatch");
    for (const char* bad : {"", "relative/dir"}) {
        ScopedEnv xdg("XDG_DATA_HOME", std::string(bad));
        ScopedEnv home("HOME", root_.string());
        LogCapture log;
        std::string path, error;
        ASSERT_TRUE(Storage::PrefPath(path, error)) << error;
        EXPECT_EQ(path, (root_ / ".local" / "share" / "Castlewatch").string()) << "XDG_DATA_HOME=" << bad;
    }
    if (!rootHadIt) {
        EXPECT_FALSE(fs::exists("/Castlewatch"));
    }
    EXPECT_FALSE(fs::exists(root_ / "relative"));
}

TEST_F(StorageTest, NoHomeAtAllAsksForDataDir) {
    ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    std::string path, error;
    EXPECT_FALSE(Storage::PrefPath(path, error));
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
}

TEST_F(StorageTest, ConfigAndCacheFoldersFollowTheXdgRulesOrTheDataDir) {
    struct Case {
        const char* what;
        std::optional<std::string> configHome, cacheHome, dataDir;
        std::string config, cache;  // under root_
    };
    const std::string r = root_.string();
    // In the third row a relative and an empty value both fall back to HOME. In the last row the
    // data directory wins although both variables are set: "mine/" under the root gives "mine" for
    // config and "mine/cache" for the cache.
    const Case cases[] = {
        {"xdg set", r + "/conf", r + "/cach", std::nullopt, "conf/castlewatch", "cach/castlewatch"},
        {"xdg unset", std::nullopt, std::nullopt, std::nullopt, ".config/castlewatch", ".cache/castlewatch"},
        {"xdg relative or empty", std::string("rel"), std::string(""), std::nullopt, ".config/castlewatch",
         ".cache/castlewatch"},
        {"a data dir keeps it all", r + "/conf", r + "/cach", r + "/mine/", "mine", "mine/cache"},
    };
    for (const Case& c : cases) {
        ScopedEnv home("HOME", r);
        ScopedEnv config("XDG_CONFIG_HOME", c.configHome);
        ScopedEnv cache("XDG_CACHE_HOME", c.cacheHome);
        const std::string before = AppOptions::Current().dataDir;
        AppOptions::Current().dataDir = c.dataDir.value_or("");
        // Reset comes after this round's inputs are in place and before the first path is asked
        // for, so the answers cannot be left over from the round before.
        Storage::Reset();
        EXPECT_EQ(Storage::configPath(), r + "/" + c.config) << c.what;
        EXPECT_EQ(Storage::ConfigFile("settings.json"), r + "/" + c.config + "/settings.json") << c.what;
        EXPECT_EQ(Storage::cachePath(), r + "/" + c.cache) << c.what;
        EXPECT_FALSE(fs::exists(Storage::configPath())) << c.what << ": only writers make it";
        std::string error;
        ASSERT_TRUE(Storage::MakeConfigDir(error)) << c.what << ": " << error;
        EXPECT_TRUE(fs::is_directory(Storage::configPath())) << c.what;
        AppOptions::Current().dataDir = before;
        // The second and third rows expect the same config folder, so without this wipe the one
        // made in the second would fail the third's check that it does not exist yet.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
}

TEST_F(StorageTest, NoHomeAtAllMeansNoConfigFolderAndAClearError) {
    ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    ScopedEnv home("HOME", std::nullopt);
    // With no base folder the answer is an empty string, not a bare file name or a path at the
    // root.
    EXPECT_EQ(Storage::ConfigFile("settings.json"), "");
    std::string error;
    EXPECT_FALSE(Storage::MakeConfigDir(error));
    EXPECT_NE(error.find("XDG_CONFIG_HOME"), std::string::npos) << error;
}

}  // namespace
}  // namespace eng
