/*
 * Draws into an SDL surface in memory and reads the result back as single pixels or a PNG. Without
 * the SDL library, or if the surface cannot be made, surface_ stays null, which the code below
 * turns into a null renderer, a zero pixel or an error text.
 */
#include "engine/render/HeadlessRenderDevice.h"

#include <SDL.h>

#include <string>

#include "engine/core/SafeFile.h"
#include "engine/core/SdlLibrary.h"
#include "engine/render/PngEncoder.h"

namespace eng {

// RGB888 has no alpha to lose: a blended copy on ARGB would leave the PNG partly transparent.
HeadlessSurface::HeadlessSurface(int w, int h)
    : surface_(SdlLibrary::Get() ? Sdl().SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888)
                                 : nullptr) {}

HeadlessSurface::~HeadlessSurface() {
    if (surface_) Sdl().SDL_FreeSurface(surface_);
}

HeadlessRenderDevice::HeadlessRenderDevice(int w, int h)
    : HeadlessSurface(w, h),
      SdlRenderDevice(surface_ ? Sdl().SDL_CreateSoftwareRenderer(surface_) : nullptr, true) {}

std::uint32_t HeadlessRenderDevice::PixelAt(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
    // pixels.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
}

bool HeadlessRenderDevice::EncodePng(std::string& png, std::string* error) const {
    if (!surface_) {
        if (error) *error = "no drawing surface";
        return false;
    }
    return eng::EncodePng(surface_->pixels, surface_->w, surface_->h, surface_->pitch, png, error);
}

bool HeadlessRenderDevice::SavePng(const std::string& file, std::string* error) const {
    std::string png;
    // Write needs a string for its reason, while the caller's `error` may be null. EncodePng fills
    // `error` itself.
    std::string why;
    if (!EncodePng(png, error)) return false;
    if (SafeFile::Write(file, png, why)) return true;
    if (error) *error = why;
    return false;
}

}  // namespace eng
