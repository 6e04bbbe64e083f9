/*
 * Starts at the centre pixel, stretches a rectangle along the centre row and column, then cuts it
 * back one hole at a time until every texel inside is opaque. The result is large but not
 * necessarily the largest, and empty when the centre itself is not opaque.
 */
#include "engine/render/OpaqueArea.h"

#include <cstddef>

namespace eng {

OpaqueArea OpaqueArea::Find(int w, int h, std::span<const std::uint32_t> argb) {
    // Widened before multiplying, so a large w * h cannot overflow int. A short span is refused
    // because solid checks no bounds.
    if (w <= 0 || h <= 0 || argb.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h))
        return {};
    auto solid = [&](int x, int y) { return (argb[static_cast<std::size_t>(y) * w + x] >> 24) == 0xFF; };
    const int cx = w / 2, cy = h / 2;
    if (!solid(cx, cy)) return {};
    OpaqueArea a{cx, cy, cx + 1, cy + 1};
    while (a.x0 > 0 && solid(a.x0 - 1, cy)) --a.x0;
    while (a.x1 < w && solid(a.x1, cy)) ++a.x1;
    while (a.y0 > 0 && solid(cx, a.y0 - 1)) --a.y0;
    while (a.y1 < h && solid(cx, a.y1)) ++a.y1;
    // The first pixel of the rectangle that is not solid, edges first: rounded corners and
    // frames fail there at once.
    auto hole = [&](const OpaqueArea& r, int& hx, int& hy) {
        for (int x = r.x0; x < r.x1; ++x)
            for (int y : {r.y0, r.y1 - 1})
                if (!solid(x, y)) return hx = x, hy = y, true;
        for (int y = r.y0; y < r.y1; ++y)
            for (int x : {r.x0, r.x1 - 1})
                if (!solid(x, y)) return hx = x, hy = y, true;
        for (int y = r.y0 + 1; y < r.y1 - 1; ++y)
            for (int x = r.x0 + 1; x < r.x1 - 1; ++x)
                if (!solid(x, y)) return hx = x, hy = y, true;
        return false;
    };
    // Each hole moves the side nearest to it past it, the side that loses least on a tie.
    for (int tries = 0; tries < 512 && !a.empty(); ++tries) {
        int hx = 0, hy = 0;
        if (!hole(a, hx, hy)) {
            // A side on the picture's edge stays, having no texel beyond it. A thin rectangle can
            // turn inside out here, hence the empty check.
            if (a.x0 > 0) ++a.x0;
            if (a.y0 > 0) ++a.y0;
            if (a.x1 < w) --a.x1;
            if (a.y1 < h) --a.y1;
            return a.empty() ? OpaqueArea{} : a;
        }
        const int w0 = a.x1 - a.x0, h0 = a.y1 - a.y0;
        const OpaqueArea cut[4] = {{hx + 1, a.y0, a.x1, a.y1},
                                   {a.x0, a.y0, hx, a.y1},
                                   {a.x0, hy + 1, a.x1, a.y1},
                                   {a.x0, a.y0, a.x1, hy}};
        // Texels between the hole and each side: left, right, top, bottom. With a hole in the
        // top-left corner of a 10 by 4 rectangle, left and top tie at 0; cutting left loses 4
        // texels, cutting top 10, so left goes.
        const int gap[4] = {hx - a.x0, a.x1 - 1 - hx, hy - a.y0, a.y1 - 1 - hy};
        const int loss[4] = {gap[0] + 1, gap[1] + 1, gap[2] + 1, gap[3] + 1};
        int best = 0;
        for (int i = 1; i < 4; ++i) {
            const long lossBest = static_cast<long>(loss[best]) * (best < 2 ? h0 : w0);
            const long lossI = static_cast<long>(loss[i]) * (i < 2 ? h0 : w0);
            if (gap[i] < gap[best] || (gap[i] == gap[best] && lossI < lossBest)) best = i;
        }
        a = cut[best];
    }
    // Reached when the cuts leave nothing or the tries run out; an unproven rectangle is not
    // returned.
    return {};
}

}  // namespace eng
