#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/ArtIndex.h"
#include "engine/render/HeadlessRenderDevice.h"
#include "engine/render/SpriteStore.h"
#include "engine/render/SvgDocument.h"
#include "tests/engine/render/TempContent.h"

namespace eng {
namespace {

// Collects log lines for the life of the object.
class LogCapture {
public:
    // The sink holds a pointer to this object, so the object must stay where it is until the
    // destructor puts the old sink back.
    LogCapture() {
        previous_ = Log::SetSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    // With two captures alive, the later one must go first, as locals in a scope do; otherwise the
    // wrong sink is left in place.
    ~LogCapture() { Log::SetSink(previous_); }
    // Counts matching lines, not matches: a line that holds the text twice adds one.
    int Count(std::string_view needle) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(needle) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    Log::Sink previous_;
};

// Stores are locals of the test bodies, so they are gone before the folder and the device they
// use.
class SpriteStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.Write("Graphic/UI/Buttons/btn-Jump.svg",
                      SolidSvg(64, 32, "#3366ff", 1, "data-pivot='0.5 0'"));
        content.Write("Graphic/Effects/half.svg", SolidSvg(8, 8, "#ff0000", 0.5f));
        // Cut off inside a tag and without a size, so neither a header read nor a full parse can
        // succeed.
        content.Write("Graphic/Broken/bad.svg", "<svg xmlns='http://www.w3.org/2000/svg'><rect");
        content.Write("Graphic/Notes/readme.txt", "not art");
        // A fatal failure in SetUp keeps the test body from running, so no test draws on a device
        // that did not start.
        ASSERT_TRUE(device.ok());
    }
    TempContent content;
    HeadlessRenderDevice device{64, 64};
};

TEST_F(SpriteStoreTest, PresentPathGivesSizedSpriteAtDisplayScale) {
    SpriteStore store(content.root());
    store.SetDevice(&device, 2.0f);
    Sprite s = store.Load("Graphic/UI/Buttons/btn-Jump");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.size(), (Vec2{64, 32}));
    // 64 reference pixels at scale 2 give a texture 128 wide. The world size ignores the scale: 64
    // / 100 pixels per unit = 0.64.
    EXPECT_EQ(s.texture()->width(), 128);
    EXPECT_EQ(s.texture()->height(), 64);
    EXPECT_EQ(s.pivot(), (Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(s.worldSize().x, 0.64f);
    // Cached: the same picture, not a second rasterization.
    EXPECT_TRUE(store.Load("Graphic/UI/Buttons/btn-Jump") == s);
    EXPECT_EQ(store.loadedCount(), 1u);
}

TEST_F(SpriteStoreTest, MissingOrBrokenArtIsEmptyAndLoggedOnce) {
    LogCapture log;
    SpriteStore store(content.root());
    store.SetDevice(&device, 1.0f);
    for (const char* path :
         {"Graphic/UI/Buttons/btn-Nope", "Graphic/Broken/bad", "", "Graphic/../../etc/passwd"}) {
        SCOPED_TRACE(path);
        // The repeats matter: the second and third loads must give the same empty sprite without
        // logging again.
        for (int i = 0; i < 3; ++i) {
            Sprite s = store.Load(path);
            EXPECT_TRUE(s.empty());
            EXPECT_EQ(s.texture(), nullptr);
            EXPECT_EQ(s.size(), (Vec2{}));
        }
    }
    EXPECT_EQ(log.Count("btn-Nope"), 1);
    EXPECT_EQ(log.Count("Graphic/Broken/bad"), 1);
    EXPECT_EQ(log.Count("not a readable SVG"), 1);
    // Twelve loads leave four lines and four missing entries, so a repeated failure is neither
    // logged nor counted anew.
    EXPECT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(store.missingCount(), 4u);
}

// Files that declare huge sizes are refused by name before anything is drawn, each past the
// budget of one sprite and, together, past the budget of all; art within both still draws.
TEST_F(SpriteStoreTest, ArtPastItsBudgetIsRefusedByName) {
    content.Write("Graphic/Huge/giant.svg", SolidSvg(1000000000, 1000000000, "#00ff00", 1));
    content.Write("Graphic/Huge/strip.svg", SolidSvg(100000000, 1, "#00ff00", 1));
    // Each 3.5 screens: within a sprite's budget, and 28 of them pass the budget of all art.
    const int side = 2700;  // 2700 x 2700 is 3.5 screens of 1920 x 1080
    for (int i = 0; i < 28; ++i)
        content.Write("Graphic/Big/b" + std::to_string(i) + ".svg", SolidSvg(side, side, "#00ff00", 1));
    for (bool pixels : {true, false}) {
        SCOPED_TRACE(pixels ? "drawn" : "sizes only");
        LogCapture log;
        SpriteStore store(content.root());
        store.SetDevice(pixels ? static_cast<RenderDevice*>(&device) : nullptr, 0.01f);
        for (const char* path : {"Graphic/Huge/giant", "Graphic/Huge/strip"}) {
            EXPECT_TRUE(store.Load(path).empty()) << path;
            EXPECT_EQ(log.Count(std::string(path) + "\" (" + content.root()), 1) << path;
        }
        EXPECT_EQ(log.Count("more than the 4 screens a sprite may"), 2);
        int drawn = 0;
        for (int i = 0; i < 28; ++i) drawn += !store.Load("Graphic/Big/b" + std::to_string(i)).empty();
        EXPECT_EQ(drawn, 27);
        EXPECT_EQ(log.Count("used the 96 screens' worth of pixels it may"), 1);
        EXPECT_FALSE(store.Load("Graphic/UI/Buttons/btn-Jump").empty());
    }
}

// With the content's index of sizes, a store that keeps sizes only takes them from it and
// opens no picture (the index below says 40 x 10 where the file says 64 x 32, which only a
// store reading the index can answer); a picture is still drawn from the file when wanted.
// An index that does not read is named once and the files are read instead.
TEST_F(SpriteStoreTest, SizesComeFromTheContentIndexWhenThereIsOne) {
    content.Write("Graphic/art-sizes.tsv", "# test\nGraphic/UI/Buttons/btn-Jump\t40\t10\t0.5\t0\t100\n");
    {
        SpriteStore store(content.root());
        store.SetDevice(nullptr, 1.0f);
        Sprite s = store.Load("Graphic/UI/Buttons/btn-Jump");
        EXPECT_EQ(s.size(), (Vec2{40, 10}));
        EXPECT_EQ(store.Load("Graphic/Effects/half").size(), (Vec2{8, 8}));  // not indexed: its file
        store.SetDevice(&device, 1.0f);
        ASSERT_NE(s.texture(), nullptr);
        EXPECT_EQ(s.texture()->width(), 64);  // drawn from the file, which was read only now
    }
    EXPECT_NE(ArtIndex::Make(content.root()).find("Graphic/UI/Buttons/btn-Jump\t64\t32\t0.5\t0\t100\n"),
              std::string::npos);
    content.Write("Graphic/art-sizes.tsv", "Graphic/UI/Buttons/btn-Jump\t40\n");
    LogCapture log;
    SpriteStore store(content.root());
    store.SetDevice(nullptr, 1.0f);
    EXPECT_EQ(store.Load("Graphic/UI/Buttons/btn-Jump").size(), (Vec2{64, 32}));
    EXPECT_EQ(log.Count("art-sizes.tsv is not usable (line 1: wants six fields"), 1);
}

TEST_F(SpriteStoreTest, ListsAndPreloadsOnlySvgArt) {
    SpriteStore store(content.root());
    store.SetDevice(&device, 1.0f);
    LogCapture quiet;
    // Paths come sorted and without their extension. The broken file is listed too, as listing
    // does not depend on its being readable, but preloading counts only the two that load.
    EXPECT_EQ(store.ListArt(), (std::vector<std::string>{"Graphic/Broken/bad", "Graphic/Effects/half",
                                                         "Graphic/UI/Buttons/btn-Jump"}));
    EXPECT_EQ(store.PreloadAll(), 2);
}

TEST_F(SpriteStoreTest, NewScaleRedrawsSpritesAlreadyHandedOut) {
    SpriteStore store(content.root());
    store.SetDevice(&device, 1.0f);
    // Held across the device changes below without being loaded again, so the new widths must
    // reach it through what it shares with the store.
    Sprite held = store.Load("Graphic/UI/Buttons/btn-Jump");
    EXPECT_EQ(held.texture()->width(), 64);
    store.SetDevice(&device, 0.5f);
    EXPECT_EQ(held.texture()->width(), 32);
    EXPECT_EQ(held.size(), (Vec2{64, 32}));  // reference size does not change
    store.SetDevice(nullptr, 1.0f);          // sizes only: still a sprite for logic code
    EXPECT_FALSE(held.empty());
}

// A store that keeps sizes only reads each file's root tag and parses nothing until a picture
// is wanted; what it hands out must be what a full parse gives, and a file that only looks
// right is found out, once, when pictures are first drawn.
TEST_F(SpriteStoreTest, SizesOnlyLoadsParseWhenPicturesAreWanted) {
    // The root tag is whole and gives a size, so the header reads well; the damage lies behind it
    // and shows only in a full parse.
    content.Write("Graphic/Broken/headed.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'><rect");
    content.Write("Graphic/Units/mm.svg",
                  "<svg xmlns='http://www.w3.org/2000/svg' width='10mm' height='5mm'/>");
    LogCapture log;
    SpriteStore store(content.root());
    // No device has been set, so this load and those below yield sizes and pivots without
    // pictures.
    Sprite jump = store.Load("Graphic/UI/Buttons/btn-Jump");
    Sprite headed = store.Load("Graphic/Broken/headed");
    Sprite mm = store.Load("Graphic/Units/mm");
    EXPECT_EQ(jump.size(), (Vec2{64, 32}));
    EXPECT_EQ(jump.pivot(), (Vec2{0.5f, 0}));
    EXPECT_EQ(headed.size(), (Vec2{10, 20}));
    EXPECT_FALSE(mm.empty());  // other units are left to the full parse
    EXPECT_TRUE(store.Load("Graphic/Broken/bad").empty());
    // The one line is for bad.svg, which has no size in its root tag and so fails at once. The
    // file with the good header has not been found out yet.
    EXPECT_EQ(log.lines.size(), 1u);

    store.SetDevice(&device, 1.0f);
    EXPECT_EQ(jump.texture()->width(), 64);
    // Setting the device draws the waiting pictures, and this file now fails its full parse. The
    // sprite handed out earlier loses its picture, and the failure is logged.
    EXPECT_EQ(headed.texture(), nullptr);
    EXPECT_EQ(log.Count("Graphic/Broken/headed"), 1);
    store.SetDevice(&device, 2.0f);
    EXPECT_EQ(jump.texture()->width(), 128);
    // The second change of scale must not report the same file again.
    EXPECT_EQ(log.Count("Graphic/Broken/headed"), 1);
    EXPECT_EQ(store.missingCount(), 2u);
}

TEST(SvgHeader, EveryArtFileReadsAsItsFullParse) {
    SpriteStore& store = SpriteStore::Main();
    const std::vector<std::string> art = store.ListArt();
    if (art.empty()) GTEST_SKIP() << "no art in " << store.contentRoot();
    int read = 0;
    for (const std::string& path : art) {
        std::ifstream in(store.contentRoot() + "/" + path + ".svg", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::optional<SvgHeader> header = SvgDocument::ReadHeader(text);
        // A file whose header cannot be read is passed over here, but the count after the loop
        // then falls short and fails the test.
        if (!header) continue;
        ++read;
        const std::unique_ptr<SvgDocument> doc = SvgDocument::Parse(text, nullptr);
        ASSERT_TRUE(doc) << path;
        EXPECT_EQ(header->size, doc->size()) << path;
        EXPECT_EQ(header->pivot, doc->pivot()) << path;
        EXPECT_EQ(header->pixelsPerUnit, doc->pixelsPerUnit()) << path;
    }
    EXPECT_EQ(read, static_cast<int>(art.size()));  // all our art says its size plainly
}

TEST(SpriteStoreContent, FindsTheGameButtons) {
    std::string buttons = SpriteStore::Main().contentRoot() + "/Graphic/UI/Buttons";
    if (!std::filesystem::exists(buttons)) GTEST_SKIP() << "no button art yet in " << buttons;
    LogCapture log;
    EXPECT_FALSE(SpriteStore::Main().Load("Graphic/UI/Buttons/btn-Shoot").empty());
    // The misspelt name shows that the check above does not pass for just any path.
    EXPECT_TRUE(SpriteStore::Main().Load("Graphic/UI/Buttons/btn-Shoot-typo").empty());
    EXPECT_EQ(log.Count("btn-Shoot-typo"), 1);
}

TEST(Unpremultiply, RestoresStraightAlpha) {
    struct Case {
        // Alpha is the top byte. Each colour byte becomes colour * 255 / alpha, rounded: 0x20 *
        // 255 / 0x40 = 127.5 gives 0x80. At alpha 0 there is nothing to divide by, and the whole
        // pixel is expected to be zero.
        std::uint32_t in, out;
    };
    const Case cases[] = {
        {0x80800000u, 0x80FF0000u},  // 50 % red
        {0xFF123456u, 0xFF123456u},  // opaque unchanged
        {0x00FFFFFFu, 0x00000000u},  // fully transparent
        {0x40202020u, 0x40808080u},  // quarter grey
        {0x01010101u, 0x01FFFFFFu},  // tiny alpha, rounding saturates
    };
    for (const Case& c : cases) {
        std::uint32_t p = c.in;
        // Works in place on a span, here of one pixel, hence the copy of the constant input.
        Unpremultiply({&p, 1});
        EXPECT_EQ(p, c.out) << std::hex << c.in;
    }
}

// Art drawn ahead on a worker, for a device that does not exist yet, is taken as it is when
// loaded at that scale, and drawn again at any other; broken art fails as if loaded directly.
TEST_F(SpriteStoreTest, ArtDrawnAheadIsTakenOnlyAtTheScaleItWasDrawnFor) {
    const std::vector<std::string> paths = {"Graphic/UI/Buttons/btn-Jump", "Graphic/Effects/half",
                                            "Graphic/UI/Buttons/btn-Nope", "Graphic/Broken/bad"};
    {
        // Declared before the store and so destroyed after it: the capture is still in place while
        // the store closes.
        LogCapture log;
        SpriteStore store(content.root());
        // Comes before SetDevice, so the scale is a forecast; the pictures are of use only if the
        // device is then set to the same one.
        store.Prefetch(paths, 2.0f);
        store.SetDevice(&device, 2.0f);
        Sprite jump = store.Load(paths[0]);
        ASSERT_FALSE(jump.empty());
        EXPECT_EQ(jump.texture()->width(), 128);
        EXPECT_EQ(jump.texture()->height(), 64);
        EXPECT_EQ(jump.pivot(), (Vec2{0.5f, 0}));
        Sprite half = store.Load(paths[1]);
        device.Clear(Color{0, 0, 1, 1});
        device.DrawTexture(*half.texture(), nullptr, {32, 32}, {32, 32}, 0, false, false, Color::White());
        // Half-opaque red over blue leaves red near 0x80, so art drawn ahead must blend just as
        // art drawn on loading does.
        EXPECT_NEAR((device.PixelAt(32, 32) >> 16) & 0xFF, 0x80, 1);
        // Only the two readable files count as taken.
        EXPECT_EQ(store.drawnAheadCount(), 2u);
        EXPECT_TRUE(store.Load(paths[2]).empty());
        EXPECT_TRUE(store.Load(paths[3]).empty());
        // Prefetch was given this path as well, yet the failure appears once in the log.
        EXPECT_EQ(log.Count("btn-Nope"), 1);
        EXPECT_EQ(log.Count("not a readable SVG"), 1);
        EXPECT_EQ(log.lines.size(), 2u);
    }
    SpriteStore other(content.root());
    other.Prefetch(paths, 1.0f);
    other.SetDevice(&device, 2.0f);  // the window came out bigger than foreseen
    // Drawn for scale 1 but wanted at 2: the picture is made afresh at 64 * 2 = 128, and the count
    // of pictures taken stays at zero.
    EXPECT_EQ(other.Load(paths[0]).texture()->width(), 128);
    EXPECT_EQ(other.drawnAheadCount(), 0u);
    // Drawn ahead and never asked for: the store still closes.
    LogCapture quiet;
    SpriteStore unused(content.root());
    // Nothing is loaded afterwards; the test ends by destroying the store with its prefetched work
    // unclaimed.
    unused.Prefetch(paths, 1.0f);
}

TEST_F(SpriteStoreTest, HalfRedOverBlueBlendsCorrectly) {
    SpriteStore store(content.root());
    store.SetDevice(&device, 1.0f);
    Sprite half = store.Load("Graphic/Effects/half");
    ASSERT_FALSE(half.empty());
    device.Clear(Color{0, 0, 1, 1});
    device.DrawTexture(*half.texture(), nullptr, {32, 32}, {32, 32}, 0, false, false, Color::White());
    std::uint32_t px = device.PixelAt(32, 32);
    // The pixel is packed as 0xRRGGBB, so red is shifted down by 16 bits and green by 8.
    int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    // 0x80007F within one step; premultiplied data would give 0x40007E.
    EXPECT_NEAR(r, 0x80, 1);
    EXPECT_EQ(g, 0);
    EXPECT_NEAR(b, 0x7F, 1);
    // This point lies outside the drawn square and must still show the clear colour.
    EXPECT_EQ(device.PixelAt(2, 2), 0x0000FFu);
}

}  // namespace
}  // namespace eng
