#pragma once
#include <cstdint>
#include <span>

namespace eng {

// A rectangle of a picture in which every pixel is fully opaque, in texels (x1, y1 past the
// end). Found once when a texture is made, so a frame can tell what lies hidden under it.
struct OpaqueArea {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // A large opaque rectangle around the picture's centre, or an empty one. It keeps a texel
    // clear of every transparent one, since a scaled drawing blends neighbouring texels.
    static OpaqueArea Find(int w, int h, std::span<const std::uint32_t> argb);
};

}  // namespace eng
