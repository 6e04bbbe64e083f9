/*
 * Turns a string into a white texture at the output's pixel size and draws it tinted, so colour
 * changes need no new raster. SetText only marks the raster stale; Draw compares the settings it
 * was made from with this frame's, calls Rasterize if any differ, then places the texture by
 * alignment. Without a texture, as for empty text, nothing is drawn.
 */
#include "engine/ui/Text.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/SdlLibrary.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/TtfLibrary.h"

namespace eng {

Text::~Text() = default;

void Text::SetText(std::string_view t) {
    if (t == text_) return;
    text_.assign(t);
    dirty_ = true;
}

int Text::rasterWidth() const { return texture_ ? texture_->width() : 0; }
int Text::rasterHeight() const { return texture_ ? texture_->height() : 0; }

void Text::Rasterize(RenderDevice& device, int pixelSize, int wrapPixels) {
    texture_.reset();
    // Noted before the early returns below, so an empty text or a font that fails to open is not
    // tried again every frame, only after a setting changes.
    rasterDevice_ = device.textureMaker();
    rasterPixelSize_ = pixelSize;
    rasterWrap_ = wrapPixels;
    rasterStyle_ = style_;
    rasterFonts_ = FontCache::generation();
    dirty_ = false;
    if (text_.empty()) return;
    TTF_Font* font = FontCache::Get(style_, pixelSize);
    if (!font) return;
    const TtfLibrary& ttf = *TtfLibrary::Get();  // loaded: the font was opened with it

    const SDL_Color white{255, 255, 255, 255};
    const bool multiline = wrapPixels > 0 || text_.find('\n') != std::string::npos;
    SDL_Surface* surf = nullptr;
    if (multiline) {
        // TextAnchor runs in rows of three, so the remainder is the column: MiddleRight is 5, and
        // 5 % 3 = 2 aligns right.
        const int col = static_cast<int>(alignment_) % 3;
        ttf.TTF_SetFontWrappedAlign(
            font, col == 0 ? TTF_WRAPPED_ALIGN_LEFT
                           : (col == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_RIGHT));
        surf =
            ttf.TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, static_cast<Uint32>(wrapPixels));
    } else {
        surf = ttf.TTF_RenderUTF8_Blended(font, text_.c_str(), white);
    }
    if (!surf) return;
    SDL_Surface* argb = surf;
    if (surf->format->format != SDL_PIXELFORMAT_ARGB8888)
        argb = Sdl().SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    if (argb) {
        const int w = argb->w, h = argb->h;
        static std::vector<std::uint32_t> pixels;
        pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        Sdl().SDL_LockSurface(argb);
        // Copied row by row because the surface's pitch may exceed w * 4 bytes, while `pixels` is
        // tightly packed.
        for (int y = 0; y < h; ++y)
            std::memcpy(
                pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w),
                static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::ptrdiff_t>(y) * argb->pitch,
                static_cast<std::size_t>(w) * 4);
        Sdl().SDL_UnlockSurface(argb);
        texture_ = device.CreateTexture(w, h, pixels);
        ++rasterCount_;
        if (argb != surf) Sdl().SDL_FreeSurface(argb);
    }
    Sdl().SDL_FreeSurface(surf);
}

void Text::Draw(const UiDrawContext& ctx) {
    const int pixelSize = static_cast<int>(std::lround(fontSize_ * ctx.pixelsPerUnit));
    // At least 1, because 0 means no wrapping: a width of 0.3 rounds to 0 and would otherwise
    // switch it off.
    const int wrapPixels = wrap_ ? std::max(1, static_cast<int>(std::lround(ctx.screenRect.w))) : 0;
    if (dirty_ || rasterDevice_ != ctx.device.textureMaker() || pixelSize != rasterPixelSize_ ||
        wrapPixels != rasterWrap_ || style_ != rasterStyle_ || rasterFonts_ != FontCache::generation())
        Rasterize(ctx.device, pixelSize, wrapPixels);
    if (!texture_) return;

    const Rect& r = ctx.screenRect;
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    const int a = static_cast<int>(alignment_);
    const int col = a % 3, row = a / 3;
    const float x = col == 0 ? r.x : (col == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w);
    const float y = row == 0 ? r.y : (row == 1 ? r.y + (r.h - h) * 0.5f : r.y + r.h - h);
    // Whole pixels keep glyph edges sharp.
    const Vec2 center{std::round(x) + w * 0.5f, std::round(y) + h * 0.5f};

    const Color tint = Multiply(Multiply(color(), stateTint()), ctx.tint);
    if (shadowColor_.a > 0) {
        // Takes only the tint's alpha, so the shadow fades with the text but keeps its own colour.
        const Color sc = Multiply(shadowColor_, {1, 1, 1, tint.a});
        // Canvas y points up and output y down, hence the minus: an offset of -2 at 1.5 pixels per
        // unit becomes 3 pixels down.
        const Vec2 off{std::round(shadowOffset_.x * ctx.pixelsPerUnit),
                       std::round(-shadowOffset_.y * ctx.pixelsPerUnit)};
        ctx.device.DrawTexture(*texture_, nullptr, center + off, {w, h}, 0, false, false, sc);
    }
    ctx.device.DrawTexture(*texture_, nullptr, center, {w, h}, 0, false, false, tint);
}

}  // namespace eng
