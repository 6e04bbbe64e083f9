// Which of the heavy libraries a run loads: only those its verb needs, since each costs the
// loader milliseconds at every start (scripts/startup-bench has the figures).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/apps/CliRun.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace {

const char* const kArt = "librsvg-2.so.2";
const char* const kText = "libSDL2_ttf-2.0.so.0";
const char* const kImages = "libSDL2_image-2.0.so.0";
const char* const kSound = "libSDL2_mixer-2.0.so.0";

// The loader names every file it loads when LD_DEBUG asks it to.
bool Loaded(const cli::Result& r, const char* soname) {
    return r.err.find(std::string("file=") + soname + " ") != std::string::npos;
}

TEST(StartupLibrariesTest, AVerbLoadsOnlyTheLibrariesItUses) {
    profile_test::TempDir dir("cw-startup-libs");
    struct Case {
        std::vector<std::string> args;
        std::vector<const char*> loaded, notLoaded;
    };
    const std::vector<Case> cases = {
        {{"play", "--level", "1", "--max-seconds", "0.01"}, {}, {kArt, kText, kImages, kSound}},
        {{"save", "write", dir.File("g.abc"), "{}"}, {}, {kArt, kText, kImages, kSound}},
        {{"screenshot", "--scene", "loading", "--out", dir.File("shot.png")}, {kArt, kText, kImages}, {}},
    };
    for (const Case& c : cases) {
        const cli::Result r = cli::Run(c.args, "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy LD_DEBUG=files");
        ASSERT_EQ(r.code, 0) << c.args[0] << ": "
                             << r.err.substr(r.err.size() > 2000 ? r.err.size() - 2000 : 0);
        for (const char* lib : c.loaded) EXPECT_TRUE(Loaded(r, lib)) << c.args[0] << " did not load " << lib;
        for (const char* lib : c.notLoaded) EXPECT_FALSE(Loaded(r, lib)) << c.args[0] << " loaded " << lib;
    }
}

}  // namespace
