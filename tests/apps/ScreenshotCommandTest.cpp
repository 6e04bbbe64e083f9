// `castlewatch screenshot` as a user runs it: every screen is listed, a slice of them is
// reached through the real scenes' buttons, and the save notice shows in the picture.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "tests/apps/CliRun.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace {

const char* const kEnv = "SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy";

struct Rgb {
    int r = 0, g = 0, b = 0;
};
// The colour at (x, y) of a PNG; r = -1 when it cannot be read.
Rgb PixelAt(const std::string& file, int x, int y) {
    Rgb c{-1, -1, -1};
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(s) &&
        y < cairo_image_surface_get_height(s)) {
        std::uint32_t px;
        std::memcpy(&px, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4, 4);
        c = {static_cast<int>(px >> 16 & 0xFF), static_cast<int>(px >> 8 & 0xFF),
             static_cast<int>(px & 0xFF)};
    }
    cairo_surface_destroy(s);
    return c;
}

TEST(ScreenshotCommandTest, ListsEveryScreen) {
    const cli::Result r = cli::Run({"screenshot", "--list"}, kEnv);
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* name :
         {"loading",     "kingdom", "level",    "shop/swords", "shop/helmets", "shop/armors", "shop/boots",
          "shop/gloves", "pets",    "skills",   "abilities",   "map/1",        "map/2",       "map/3",
          "map/4",       "map/5",   "trophies", "panel/pause", "panel/win",    "panel/lose",  "panel/revive"})
        EXPECT_NE(r.out.find(std::string("\n") + name + " "), std::string::npos) << name;
}

// Each walks, enters and presses its way there; the rest are in scripts/screens.
TEST(ScreenshotCommandTest, ReachesScreensThroughTheirButtons) {
    profile_test::TempDir dir("cw-shots");
    for (const char* scene : {"shop/helmets/3", "skills/7", "panel/revive"}) {
        const std::string out = dir.File("shot.png");
        const cli::Result r = cli::Run({"screenshot", "--scene", scene, "--out", out}, kEnv);
        EXPECT_EQ(r.code, 0) << scene << ": " << r.err;
        EXPECT_TRUE(std::filesystem::exists(out)) << scene;
        std::filesystem::remove(out);
    }
    // A screen that does not come says why, and no picture is written.
    const cli::Result bad = cli::Run({"screenshot", "--scene", "pets/7", "--out", dir.File("no.png")}, kEnv);
    EXPECT_EQ(bad.code, 1);
    EXPECT_NE(bad.err.find("no card \"7\""), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(dir.File("no.png")));
    // A picture that cannot be written says where and why.
    const std::string nowhere = dir.File("no-such-folder/shot.png");
    const cli::Result unwritable = cli::Run({"screenshot", "--scene", "loading", "--out", nowhere}, kEnv);
    EXPECT_EQ(unwritable.code, 1);
    EXPECT_NE(unwritable.err.find("cannot write " + nowhere + ": No such file or directory"),
              std::string::npos)
        << unwritable.err;
}

// A directory where the save belongs: the kingdom's picture carries the notice's amber edge at
// the left end of its strip, between the move buttons and the jump button; a good save, not.
TEST(ScreenshotCommandTest, TheSaveNoticeIsInThePicture) {
    profile_test::TempDir dir("cw-notice");
    const int x = 296, y = 690;  // the strip's edge at 1280 x 720
    auto amber = [](Rgb c) { return c.r > 220 && c.g > 150 && c.g < 210 && c.b < 90; };

    const cli::Result good = cli::Run(
        {"screenshot", "--scene", "kingdom", "--data-dir", dir.path(), "--out", dir.File("good.png")}, kEnv);
    ASSERT_EQ(good.code, 0) << good.err;
    EXPECT_FALSE(amber(PixelAt(dir.File("good.png"), x, y)));

    std::filesystem::remove(dir.File("gameinfos.abc"));
    std::filesystem::create_directory(dir.File("gameinfos.abc"));
    const cli::Result bad = cli::Run(
        {"screenshot", "--scene", "kingdom", "--data-dir", dir.path(), "--out", dir.File("bad.png")}, kEnv);
    ASSERT_EQ(bad.code, 0) << bad.err;
    const Rgb c = PixelAt(dir.File("bad.png"), x, y);
    EXPECT_TRUE(amber(c)) << c.r << "," << c.g << "," << c.b;
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("gameinfos.abc")));
}

}  // namespace
