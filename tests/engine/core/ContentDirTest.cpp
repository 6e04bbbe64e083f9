/*
 * Checks how the content directory is chosen among a named one, one from the environment, the copy
 * installed with the program and the source tree of the build. Each test of the search lays out
 * some of these places in a scratch tree, fills in a Search and compares the directory or the
 * error text that Find returns. The last test covers the directory in use, which is shared by the
 * whole process.
 */
#include "engine/core/ContentDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace eng {
namespace {

namespace fs = std::filesystem;

// A scratch tree: a program in <root>/usr/lib/games/castlewatch with its content in
// <root>/usr/share/games/castlewatch, as a games install lays them out, and a source tree. The
// program counts as a developer's when the build tree holds it (a prefix installed inside the
// build directory), as a player's when the build tree is elsewhere.
class ContentDirTest : public ::testing::Test {
protected:
    // Makes the program's folder but neither the executable nor any content; each test adds the
    // places it needs.
    void SetUp() override {
        root_ =
            fs::temp_directory_path() /
            ("cw-content-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "usr/lib/games/castlewatch");
    }
    void TearDown() override { fs::remove_all(root_); }

    // The same place that the relative path in Search leads to: three levels up from
    // usr/lib/games/castlewatch is usr, then share/games/castlewatch. Tests compare it as a
    // string, so Find must return the path with the ".." parts resolved.
    std::string Installed() const { return (root_ / "usr/share/games/castlewatch").string(); }
    std::string Source() const { return (root_ / "src/content").string(); }
    std::string Dir(const char* name) const { return (root_ / name).string(); }

    // Puts a file into each entry, because an empty folder counts as missing.
    static void Fill(const std::string& dir, const std::vector<std::string>& entries) {
        for (const std::string& e : entries) {
            fs::create_directories(fs::path(dir) / e);
            std::ofstream(fs::path(dir) / e / "x.json") << "{}";
        }
    }
    static void Complete(const std::string& dir) { Fill(dir, {"levels", "audio", "input"}); }

    // The flag moves just the build tree: root_ contains the program's folder, root_/build does
    // not. The named and environment directories are left for the tests to set.
    ContentDir::Search Search(bool fromBuildTree) const {
        ContentDir::Search s;
        s.executable = (root_ / "usr/lib/games/castlewatch/castlewatch-game").string();
        s.installed = "../../../share/games/castlewatch";
        s.sourceTree = Source();
        s.buildTree = fromBuildTree ? root_.string() : (root_ / "build").string();
        s.required = {"levels", "audio", "input"};
        return s;
    }

    fs::path root_;
};

// In the first three cases every lower-ranked place is complete as well, so a wrong order would
// pick a different directory and not merely fail.
TEST_F(ContentDirTest, TakesTheFirstCompletePlaceInOrder) {
    struct Case {
        const char* what;
        bool given, env, installed, source, fromBuildTree;
        const char* expect;  // "given", "env", "installed", "source"
    };
    const Case cases[] = {
        {"given beats everything", true, true, true, true, true, "given"},
        {"environment when nothing given", false, true, true, true, true, "env"},
        {"installed copy before the source tree", false, false, true, true, true, "installed"},
        {"installed program with only its own copy", false, false, true, false, false, "installed"},
        {"developer build reads the source tree", false, false, false, true, true, "source"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one root_, and a place left complete by the previous case could be found
        // in this one.
        fs::remove_all(root_ / "usr/share");
        fs::remove_all(root_ / "src");
        fs::remove_all(root_ / "given");
        fs::remove_all(root_ / "env");
        ContentDir::Search s = Search(c.fromBuildTree);
        // Sets the field and fills the same directory in one go; the environment line below works
        // alike.
        if (c.given) Complete(s.given = Dir("given"));
        if (c.env) Complete(s.fromEnv = Dir("env"));
        if (c.installed) Complete(Installed());
        if (c.source) Complete(Source());
        const std::string expect = std::string(c.expect) == "given"       ? Dir("given")
                                   : std::string(c.expect) == "env"       ? Dir("env")
                                   : std::string(c.expect) == "installed" ? Installed()
                                                                          : Source();
        ContentDir::Found f = ContentDir::Find(s);
        EXPECT_TRUE(f.ok) << f.error;
        EXPECT_EQ(f.dir, expect);
    }
}

// A directory the user names must not be replaced silently by another, even with complete copies
// at hand. The error therefore lists what the named one lacks and does not mention the installed
// copy.
TEST_F(ContentDirTest, ANamedDirectoryIsTheOnlyOneTried) {
    Complete(Installed());
    Complete(Source());
    ContentDir::Search s = Search(true);
    Fill(s.given = Dir("given"), {"levels"});
    ContentDir::Found f = ContentDir::Find(s);
    EXPECT_FALSE(f.ok);
    EXPECT_NE(f.error.find(Dir("given") + " (--content-dir): incomplete, lacks audio, input"),
              std::string::npos)
        << f.error;
    EXPECT_EQ(f.error.find(Installed()), std::string::npos) << f.error;

    // The named directory outranks the environment, so it has to be cleared before the second half
    // can test the environment.
    s.given.clear();
    s.fromEnv = Dir("nowhere");
    f = ContentDir::Find(s);
    EXPECT_FALSE(f.ok);
    EXPECT_NE(f.error.find(Dir("nowhere") + " (CW_CONTENT_DIR): not there"), std::string::npos) << f.error;
}

// The source tree is complete here, so the failure comes from the build tree not holding the
// program. The error must not mention the source tree either.
TEST_F(ContentDirTest, AnInstalledProgramNeverReadsTheSourceTree) {
    Complete(Source());
    ContentDir::Found f = ContentDir::Find(Search(false));
    EXPECT_FALSE(f.ok);
    EXPECT_NE(f.error.find(Installed() + " (installed with the program): not there"), std::string::npos)
        << f.error;
    EXPECT_EQ(f.error.find(Source()), std::string::npos) << f.error;
}

TEST_F(ContentDirTest, TheErrorNamesEveryPlaceAndWhatIsMissing) {
    Fill(Installed(), {"levels"});
    fs::create_directories(fs::path(Installed()) / "audio");  // an empty folder is no recipes at all
    ContentDir::Found f = ContentDir::Find(Search(true));
    EXPECT_FALSE(f.ok);
    // Even on failure dir is set, here to the installed place, the first of the two searched.
    EXPECT_EQ(f.dir, Installed());
    EXPECT_NE(f.error.find(Installed() + " (installed with the program): incomplete, lacks audio, input"),
              std::string::npos)
        << f.error;
    EXPECT_NE(f.error.find(Source() + " (the source tree of this build): not there"), std::string::npos)
        << f.error;
    EXPECT_NE(f.error.find("--content-dir DIR"), std::string::npos) << f.error;
}

TEST_F(ContentDirTest, ALongListOfMissingFilesIsCut) {
    ContentDir::Search s = Search(false);
    // The directory exists but is empty, so all 75 files are reported missing from it, not the
    // directory itself.
    fs::create_directories(Installed());
    s.required.clear();
    for (int i = 1; i <= 75; ++i) s.required.push_back("levels/level-" + std::to_string(i) + ".json");
    ContentDir::Found f = ContentDir::Find(s);
    // Six names are written out and the rest counted: 75 - 6 = 69.
    EXPECT_NE(f.error.find("levels/level-6.json and 69 more"), std::string::npos) << f.error;
    EXPECT_EQ(f.error.find("level-7.json"), std::string::npos) << f.error;
}

// The path is process-wide, so the old one is put back for later tests. The EXPECT does not end
// the test on a mismatch, so the last line still runs. The directory need not exist, since File
// just joins names.
TEST(ContentDirPathTest, FilesJoinTheDirectoryInUse) {
    const std::string before = ContentDir::Path();
    ContentDir::Use("/somewhere/content");
    EXPECT_EQ(ContentDir::File("input/bindings.json"), "/somewhere/content/input/bindings.json");
    ContentDir::Use(before);
}

}  // namespace
}  // namespace eng
