// Which of the heavy libraries a run loads: only those its verb needs, since each costs the
// loader milliseconds at every start (scripts/startup-bench has the figures).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/apps/CliRun.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace {

const char* const kSdl = "libSDL2-2.0.so.0";
const char* const kCairo = "libcairo.so.2";
const char* const kArt = "librsvg-2.so.2";
const char* const kText = "libSDL2_ttf-2.0.so.0";
// No longer used at all: nothing may bring it back.
const char* const kImages = "libSDL2_image-2.0.so.0";
const char* const kSound = "libSDL2_mixer-2.0.so.0";

// The loader names every file it loads when LD_DEBUG asks it to.
bool Loaded(const cli::Result& r, const char* soname) {
    return r.err.find(std::string("file=") + soname + " ") != std::string::npos;
}

std::string Tail(const std::string& s) { return s.substr(s.size() > 2000 ? s.size() - 2000 : 0); }

TEST(StartupLibrariesTest, AVerbLoadsOnlyTheLibrariesItUses) {
    profile_test::TempDir dir("cw-startup-libs");
    const std::string replay = dir.File("level1.cwr");
    const cli::Result recorded =
        cli::Run({"play", "--level", "1", "--bot", "--max-seconds", "2", "--record", replay});
    ASSERT_EQ(recorded.code, 0) << Tail(recorded.err);

    struct Case {
        std::vector<std::string> args;
        std::vector<const char*> loaded, notLoaded;
    };
    const std::vector<const char*> all = {kSdl, kCairo, kArt, kText, kImages, kSound};
    const std::vector<Case> cases = {
        {{"play", "--level", "1", "--max-seconds", "0.01"}, {}, all},
        {{"replay", replay, "--headless"}, {}, all},
        {{"campaign", "--until-level", "1", "--max-level-seconds", "2", "--max-attempts", "1"}, {}, all},
        {{"save", "write", dir.File("g.abc"), "{}"}, {}, all},
        // The art library brings cairo along, which also writes the PNG.
        {{"screenshot", "--scene", "loading", "--out", dir.File("shot.png")},
         {kSdl, kArt, kCairo, kText},
         {kSound, kImages}},
    };
    for (const Case& c : cases) {
        const cli::Result r = cli::Run(c.args, "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy LD_DEBUG=files");
        // A campaign whose level was called off still says so and stops as asked.
        ASSERT_TRUE(r.code == 0 || (c.args[0] == "campaign" && r.code == 1))
            << c.args[0] << ": " << Tail(r.err);
        for (const char* lib : c.loaded) EXPECT_TRUE(Loaded(r, lib)) << c.args[0] << " did not load " << lib;
        for (const char* lib : c.notLoaded) EXPECT_FALSE(Loaded(r, lib)) << c.args[0] << " loaded " << lib;
    }
}

// SDL or cairo gone (or broken) on a machine: what needs it says so and fails; what does not
// need it runs as ever.
TEST(StartupLibrariesTest, AMissingLibraryIsAClearErrorWhereItIsNeeded) {
    profile_test::TempDir dir("cw-startup-missing");
    const std::string libs = dir.File("lib");
    std::filesystem::create_directories(libs);
    for (const char* lib : {kSdl, kCairo}) std::ofstream(libs + "/" + lib) << "not a library\n";
    const std::string env = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy LD_LIBRARY_PATH=" + libs;

    struct Case {
        std::vector<std::string> args;
        int code;
        std::string said;  // on stderr; empty: nothing in particular
    };
    const std::vector<Case> cases = {
        {{"--windowed", "--frames", "2", "--data-dir", dir.File("data")},
         1,
         std::string("cannot start video: cannot load ") + kSdl},
        {{"screenshot", "--scene", "loading", "--out", dir.File("shot.png")},
         1,
         std::string("cannot load ") + kSdl},
        {{"campaign", "--until-level", "1", "--max-level-seconds", "2", "--max-attempts", "1", "--report",
          dir.File("report")},
         1,
         "could not draw " + dir.File("report") + "/campaign.png: cannot load " + kCairo},
        {{"play", "--level", "1", "--max-seconds", "0.01"}, 0, ""},
    };
    for (const Case& c : cases) {
        const cli::Result r = cli::Run(c.args, env);
        EXPECT_EQ(r.code, c.code) << c.args[0] << ": " << Tail(r.err);
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args[0] << ": " << Tail(r.err);
    }
    // The campaign's results are kept even though its chart could not be drawn.
    EXPECT_TRUE(std::filesystem::exists(dir.File("report") + "/campaign.json"));
    EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
}

}  // namespace
