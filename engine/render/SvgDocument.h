#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// What a sprite needs to know of an SVG file before it is drawn: its size, pivot and scale.
struct SvgHeader {
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
};

// One parsed SVG file, kept so that it can be rasterized again at another scale without
// parsing it twice.
class SvgDocument {
public:
    // The header read from the root tag alone, without parsing the document, when its width
    // and height are plain numbers of pixels (as in all our art); otherwise nullopt, and only
    // Parse can tell. Parse gives the same values for such a file.
    static std::optional<SvgHeader> ReadHeader(std::string_view bytes);

    // Parses `bytes`; on failure returns null and puts the rasterizer's reason in `error`.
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
    void* handle_ = nullptr;  // the rasterizer's parsed document (SvgBackend)
    Vec2 size_{100, 100};
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
};

// Cairo pixels are premultiplied; textures take straight alpha. In place, rounded.
void Unpremultiply(std::span<std::uint32_t> argb);

}  // namespace eng
