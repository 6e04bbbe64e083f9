/*
 * Small pictures go through EncodePng and are decoded again by cairo, so the encoder is checked
 * against an independent reader. Cairo pulls the encoded bytes through Read, which keeps its place
 * in a Reader between calls. A second test passes arguments that describe no picture and expects a
 * refusal with a message and no output.
 */
#include "engine/render/PngEncoder.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace eng {
namespace {

struct Reader {
    const std::string& bytes;
    std::size_t at = 0;
};

cairo_status_t Read(void* closure, unsigned char* data, unsigned int length) {
    auto* r = static_cast<Reader*>(closure);
    // A request is met in full or fails. Since the position never passes the end, the subtraction
    // can't wrap.
    if (r->bytes.size() - r->at < length) return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->at, length);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

TEST(PngEncoder, WritesEveryPixelAsOpaqueRgb) {
    struct Case {
        const char* what;
        int width, height, pitchPixels;
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 1},
        {"rows wider than the picture are read row by row", 3, 2, 5},
        {"a screen-shaped picture", 64, 36, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Colours differ from pixel to pixel, so a misplaced one shows. Index 1 gives 0x25 as top
        // byte and 0x9E3779 as colour, making 0x259E3779.
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(c.pitchPixels) * c.height);
        // The top byte is no alpha: whatever it holds, the picture comes out opaque.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = (static_cast<std::uint32_t>(i * 37) & 0xFF) << 24 |
                        static_cast<std::uint32_t>(i * 2654435761u) >> 8;
        std::string png, error;
        ASSERT_TRUE(EncodePng(pixels.data(), c.width, c.height, c.pitchPixels * 4, png, &error)) << error;
        // The signature takes 8 bytes and the IHDR chunk 25. Colour type is at offset 25, after
        // the 4-byte width and height and the bit depth, so this also guards the index below.
        ASSERT_GT(png.size(), 33u);
        EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
        EXPECT_EQ(png[25], 2) << "colour type: RGB without alpha";

        Reader reader{png};
        cairo_surface_t* back = cairo_image_surface_create_from_png_stream(Read, &reader);
        ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
        ASSERT_EQ(cairo_image_surface_get_width(back), c.width);
        ASSERT_EQ(cairo_image_surface_get_height(back), c.height);
        const unsigned char* data = cairo_image_surface_get_data(back);
        const int stride = cairo_image_surface_get_stride(back);
        int wrong = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                std::uint32_t got;
                std::memcpy(&got, data + y * stride + x * 4, 4);
                // The source row advances by the pitch, not the width: with width 3 and pitch 5,
                // the second row starts at index 5.
                const std::uint32_t want = pixels[static_cast<std::size_t>(y) * c.pitchPixels + x] & 0xFFFFFF;
                if ((got & 0xFFFFFF) != want || got >> 24 != 0xFF) ++wrong;
            }
        EXPECT_EQ(wrong, 0);
        cairo_surface_destroy(back);
    }
}

TEST(PngEncoder, RefusesWhatIsNoPicture) {
    std::vector<std::uint32_t> pixels(16, 0x123456);
    struct Case {
        const char* what;
        const void* data;
        int width, height, pitch;
    };
    // Each row spoils one argument of a valid 4 x 4 picture, whose rows need 16 bytes; 12 bytes
    // hold only three pixels.
    const Case cases[] = {
        {"no pixels", nullptr, 4, 4, 16},
        {"no width", pixels.data(), 0, 4, 16},
        {"no height", pixels.data(), 4, 0, 16},
        {"rows shorter than the picture", pixels.data(), 4, 4, 12},
    };
    for (const Case& c : cases) {
        // Starting with text in the output proves that a refusal clears it.
        std::string png = "left over", error;
        EXPECT_FALSE(EncodePng(c.data, c.width, c.height, c.pitch, png, &error)) << c.what;
        EXPECT_TRUE(png.empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

}  // namespace
}  // namespace eng
