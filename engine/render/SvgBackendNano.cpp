// The browser build's rasterizer: the small SVG parser and rasterizer that SDL_image's source
// carries (scripts/web-deps installs its two headers). It covers what the art uses: paths and
// shapes, gradients, opacity, transforms, groups and dashes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/render/SvgBackend.h"

// This copy of the rasterizer is the one adapted to SDL: it names SDL's calling convention.
#include <SDL.h>
#define NANOSVG_IMPLEMENTATION
#define NANOSVGRAST_IMPLEMENTATION
#include <nanosvg.h>
#include <nanosvgrast.h>

namespace eng::SvgBackend {
namespace {

// The rasterizer reads a gradient's plain numbers as user units even where they are fractions
// of the shape's box (the default units, as all our gradients use): "y2=1" would end the
// sky's gradient one pixel down. Written as percentages it reads them as meant.
void BoxFractionsAsPercentages(std::string& text) {
    for (const char* tag : {"<linearGradient", "<radialGradient"}) {
        for (std::size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + 1)) {
            const std::size_t end = text.find('>', at);
            if (end == std::string::npos) return;
            if (text.substr(at, end - at).find("userSpaceOnUse") != std::string::npos) continue;
            for (const char* name :
                 {" x1=\"", " y1=\"", " x2=\"", " y2=\"", " cx=\"", " cy=\"", " r=\"", " fx=\"", " fy=\""}) {
                const std::size_t a = text.find(name, at);
                if (a == std::string::npos || a > text.find('>', at)) continue;
                const std::size_t v = a + std::strlen(name);
                const std::size_t q = text.find('"', v);
                const std::string value = text.substr(v, q - v);
                char* stop = nullptr;
                const double number = std::strtod(value.c_str(), &stop);
                if (value.empty() || *stop != '\0') continue;  // has units or a '%' already
                char percent[32];
                std::snprintf(percent, sizeof percent, "%g%%", number * 100);
                text.replace(v, q - v, percent);
            }
        }
    }
}

}  // namespace

void* Parse(std::string_view bytes, Vec2& size, std::string* error) {
    if (bytes.find("<svg") == std::string_view::npos) {
        if (error) *error = "not an SVG document";
        return nullptr;
    }
    std::string text(bytes);  // the parser writes into its input
    BoxFractionsAsPercentages(text);
    NSVGimage* image = nsvgParse(text.data(), "px", 96.0f);
    if (!image) {
        if (error) *error = "not an SVG document";
        return nullptr;
    }
    if (image->width > 0 && image->height > 0) size = {image->width, image->height};
    return image;
}

void Free(void* document) { nsvgDelete(static_cast<NSVGimage*>(document)); }

bool Rasterize(const void* document, int w, int h, std::vector<std::uint32_t>& argb, std::string* error) {
    auto* image = static_cast<NSVGimage*>(const_cast<void*>(document));
    argb.assign(static_cast<std::size_t>(w) * h, 0);
    if (w <= 0 || h <= 0) return true;
    // One rasterizer for the run: the browser build draws on one thread.
    static NSVGrasterizer* raster = nsvgCreateRasterizer();
    if (!raster) {
        if (error) *error = "cannot create the SVG rasterizer";
        return false;
    }
    const float sx = image->width > 0 ? static_cast<float>(w) / image->width : 1;
    const float sy = image->height > 0 ? static_cast<float>(h) / image->height : 1;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    nsvgRasterize(raster, image, 0, 0, sx < sy ? sx : sy, rgba.data(), w, h, w * 4);
    // Bytes R, G, B, A with straight alpha, to 0xAARRGGBB words.
    for (std::size_t i = 0; i < argb.size(); ++i) {
        const unsigned char* p = &rgba[i * 4];
        argb[i] =
            (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    return true;
}

}  // namespace eng::SvgBackend
