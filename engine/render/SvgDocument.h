#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

typedef struct _RsvgHandle RsvgHandle;

namespace eng {

// One parsed SVG file, kept so that it can be rasterized again at another scale without
// parsing it twice.
class SvgDocument {
public:
    // Parses `bytes`; on failure returns null and puts librsvg's reason in `error`.
    static std::unique_ptr<SvgDocument> Parse(std::string_view bytes, std::string* error);
    ~SvgDocument();
    SvgDocument(const SvgDocument&) = delete;
    SvgDocument& operator=(const SvgDocument&) = delete;

    // Size in SVG pixels: width/height attributes, else the viewBox, else 100 x 100.
    Vec2 size() const { return size_; }
    // Metadata on the root element: data-pivot="x y" (fractions from the lower-left corner)
    // and data-ppu="N" (SVG pixels per world unit). Absent: centre and 100.
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }

    // Renders the whole document stretched to w x h into `argb` (resized to w*h), straight alpha.
    bool Rasterize(int w, int h, std::vector<std::uint32_t>& argb, std::string* error) const;

private:
    SvgDocument() = default;
    RsvgHandle* handle_ = nullptr;
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

// Cairo pixels are premultiplied; textures take straight alpha. In place, rounded.
void Unpremultiply(std::span<std::uint32_t> argb);

}  // namespace eng
