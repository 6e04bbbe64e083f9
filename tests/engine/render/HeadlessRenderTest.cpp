/*
 * Renders scenes without a display and checks the result. One test draws sprites from generated
 * SVG art into an in-memory device and probes single pixels for position, mirroring, rotation,
 * order and blending. The other takes a screenshot of a named scene and checks the file written
 * and the error for an unknown name.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/TestScene.h"
#include "engine/platform/NamedScenes.h"
#include "engine/platform/Screenshot.h"
#include "engine/render/Camera.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteStore.h"
#include "tests/engine/render/TempContent.h"

namespace eng {
namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

// 192 x 108 output, camera at the origin with the default size: 10 pixels per world unit.
class HeadlessRender : public ::testing::Test {
protected:
    void SetUp() override {
        // At 100 art pixels per unit and 10 output pixels per unit, a 400 pixel picture covers 40
        // output pixels, which matches the 0.1 scale given to the store.
        content.Write("Graphic/split.svg", SplitSvg(400, 400));  // 4 x 4 units
        content.Write("Graphic/white.svg", SolidSvg(400, 400, "#ffffff"));
        content.Write("Graphic/red.svg", SolidSvg(400, 400, "#ff0000"));
        store.SetDevice(&device, 0.1f);
    }
    // Detaches the store from the device before either member is destroyed.
    void TearDown() override { store.SetDevice(nullptr, 1); }

    // The art name serves as both the object's name and the file name under Graphic, without its
    // extension. The object is returned so callers can adjust it further.
    GameObject& Put(Scene& s, const char* art, Vec3 pos, int order = 0) {
        GameObject& o = s.CreateObject(art);
        o.transform().SetPosition(pos);
        o.AddComponent<SpriteRenderer>(store.Load(std::string("Graphic/") + art), order);
        return o;
    }

    // Declaration order matters: the store reads content.root() while it is constructed, so
    // content has to come first.
    TempContent content;
    HeadlessRenderDevice device{192, 108};
    SpriteStore store{content.root()};
};

TEST_F(HeadlessRender, DrawsSpritesWhereTheCameraSeesThem) {
    TestScene t([&](Scene& s) {
        GameObject& cam = s.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().SetBackgroundColor({0, 0, 1, 1});
        // The world origin is at pixel (96, 54), so x = -5 puts the centre at 96 - 50 = 46. The
        // sprite spans 26 to 66, and the probes at 36 and 56 fall in its two halves.
        Put(s, "split", {-5, 0, 0});
        Put(s, "split", {5, 0, 0}).transform().SetLocalScale({-1, 1, 1});
        // World y points up and pixel y down, so -3 lands at 54 + 30 = 84, with probes 10 pixels
        // above and below it.
        Put(s, "split", {0, -3, 0}).transform().SetRotation(Quat::Euler(0, 0, 90));
        Put(s, "red", {0, 3, 0}, 1);  // created first, drawn on top by its order
        // Centred at pixel 101, white spans 81 to 121 and red 76 to 116. They overlap at 98, and
        // only white reaches 118.
        Put(s, "white", {0.5f, 3, 0}, 0);
        // Opaque art at half alpha must still blend, on the plain and the rotated path.
        Put(s, "white", {-5, 3, 0}).GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.5f});
        GameObject& turned = Put(s, "white", {5, 3, 0});
        turned.GetComponent<SpriteRenderer>()->SetColor({1, 1, 1, 0.5f});
        turned.transform().SetRotation(Quat::Euler(0, 0, 45));
    });
    ASSERT_TRUE(device.ok());
    RenderWorld::Of(t.scene()).Draw(device);

    struct Probe {
        const char* what;
        int x, y;
        std::uint32_t rgb;
    };
    const Probe probes[] = {
        {"background", 2, 2, kBlue},
        {"plain: left half red", 36, 54, kRed},
        {"plain: right half green", 56, 54, kGreen},
        {"mirrored: left half green", 136, 54, kGreen},
        {"mirrored: right half red", 156, 54, kRed},
        {"rotated 90 ccw: left half now below", 96, 94, kRed},
        {"rotated 90 ccw: right half now above", 96, 74, kGreen},
        {"higher order on top", 98, 24, kRed},
        {"lower order shows beside", 118, 24, kWhite},
    };
    for (const Probe& p : probes) EXPECT_EQ(device.PixelAt(p.x, p.y), p.rgb) << p.what;
    for (int x : {46, 146}) {
        std::uint32_t px = device.PixelAt(x, 24);
        // Half-transparent white over the blue background gives about 127.5 in red and green,
        // hence 0x80 with a tolerance of 2, while blue stays full.
        EXPECT_NEAR(static_cast<int>(px >> 16), 0x80, 2) << x;
        EXPECT_NEAR(static_cast<int>((px >> 8) & 0xFF), 0x80, 2) << x;
        EXPECT_EQ(px & 0xFF, 0xFFu) << x;
    }
}

TEST(Screenshot, GalleryWritesAPngWithNoDisplay) {
    NamedScenes::RegisterBuiltIns();
    std::string file = (std::filesystem::temp_directory_path() / "cw-gallery-test.png").string();
    // A file left by an earlier run would satisfy the size check even if nothing were written.
    std::filesystem::remove(file);
    ScreenshotRequest req;
    req.scene = "gallery";
    req.file = file;
    req.seconds = 0.5f;
    req.width = 320;
    req.height = 180;
    std::string error;
    ASSERT_TRUE(TakeScreenshot(req, error)) << error;
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    std::filesystem::remove(file);

    // The request is otherwise unchanged, so the scene name alone causes the failure, and the
    // message has to repeat it.
    req.scene = "no-such-scene";
    EXPECT_FALSE(TakeScreenshot(req, error));
    EXPECT_NE(error.find("no-such-scene"), std::string::npos);
}

}  // namespace
}  // namespace eng
