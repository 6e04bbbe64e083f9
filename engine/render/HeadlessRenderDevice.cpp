/*
 * Gives SDL's software renderer a surface in memory to draw on, then reads that surface back as
 * pixels or a PNG file. The surface is made first and handed to the renderer; if it is missing,
 * the renderer is null too, and reads and saves report that instead of failing hard.
 */
#include "engine/render/HeadlessRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/SdlLibrary.h"
#include "engine/core/SharedLibrary.h"

namespace eng {

namespace {
// SDL_image only writes the PNG, so it is opened when the first one is saved.
struct ImageLibrary {
    CW_LIBRARY_MEMBER(IMG_SavePNG)
};
// Null when the library cannot be opened, with the reason passed through `error`.
const ImageLibrary* Images(std::string* error) {
    return SharedLibrary::Open<ImageLibrary>(
        "libSDL2_image-2.0.so.0",
        [](ImageLibrary& t) { return std::vector<SharedLibrary::Symbol>{CW_LIBRARY_SYMBOL(IMG_SavePNG)}; },
        error);
}
}  // namespace

// RGB888 has no alpha to lose: a blended copy on ARGB would leave the PNG partly transparent.
HeadlessSurface::HeadlessSurface(int w, int h)
    : surface_(SdlLibrary::Get() ? Sdl().SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)
                                 : nullptr) {}

HeadlessSurface::~HeadlessSurface() {
    // A surface exists only if the SDL library was loaded, so this check also guards the call to
    // Sdl().
    if (surface_) Sdl().SDL_FreeSurface(surface_);
}

HeadlessRenderDevice::HeadlessRenderDevice(int w, int h)
    : HeadlessSurface(w, h),
      SdlRenderDevice(surface_ ? Sdl().SDL_CreateSoftwareRenderer(surface_) : nullptr, true) {}

// Outside the picture, or without a surface, the result is 0, the same value as a black pixel.
std::uint32_t HeadlessRenderDevice::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // The pitch counts bytes and may exceed w * 4, so the row is found in bytes before x steps in
    // 32-bit pixels. With a pitch of 7680, pixel (2, 1) starts at byte 7688.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

bool HeadlessRenderDevice::SavePng(const std::string& file, std::string* error) const {
    if (!surface_) {
        if (error) *error = "no drawing surface";
        return false;
    }
    // A local string takes the reason, because `error` may be null.
    std::string why;
    const ImageLibrary* images = Images(&why);
    if (!images) {
        if (error) *error = why;
        return false;
    }
    if (images->IMG_SavePNG(surface_, file.c_str()) != 0) {
        // SDL_image reports its failures through SDL's own error string.
        if (error) *error = Sdl().SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace eng
