#pragma once
#include <cstdint>
#include <string>

#include "engine/render/SdlRenderDevice.h"

struct SDL_Surface;

namespace eng {

// Owns the drawing surface; a base listed before the renderer so that it is made first and
// freed last.
struct HeadlessSurface {
    HeadlessSurface(int w, int h);
    ~HeadlessSurface();
    SDL_Surface* surface_;
};

// SDL's software renderer on an RGB888 surface: no display, no SDL_Init. Screenshots and
// pixel tests draw here; the output is identical on every machine.
class HeadlessRenderDevice : private HeadlessSurface, public SdlRenderDevice {
public:
    HeadlessRenderDevice(int w, int h);

    bool ok() const { return renderer_ != nullptr; }
    // 0xRRGGBB at pixel (x, y) of what has been drawn so far.
    std::uint32_t PixelAt(int x, int y) const;
    // The picture as PNG bytes; false with a reason in `error` when it cannot be encoded.
    bool EncodePng(std::string& png, std::string* error) const;
    // Writes the picture as a PNG file, for tests and tools; false with a reason in `error`.
    bool SavePng(const std::string& file, std::string* error) const;
    SDL_Surface* surface() const { return surface_; }
};

}  // namespace eng
