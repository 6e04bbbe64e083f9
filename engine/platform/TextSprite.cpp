/*
 * Draws text with SDL_ttf and hands the pixels to the sprite store's device as a texture.
 * MakeTextSprite converts reference sizes to device pixels, takes a font of that size from FontAt,
 * renders, copies the surface into a packed ARGB buffer and scales the size back for the sprite.
 * Fonts stay open in a table for reuse.
 */
#include "engine/platform/TextSprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/render/SpriteStore.h"
#include "engine/ui/TtfLibrary.h"

namespace eng {
namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Open fonts by pixel size, closed at exit so leak checkers stay quiet.
struct FontTable {
    std::map<int, TTF_Font*> fonts;
    ~FontTable() {
        for (auto& [px, f] : fonts) TtfLibrary::Get()->TTF_CloseFont(f);
    }
};

// Opens each pixel size once. After any failure `failed` stays set, so later calls for every size
// return null without another attempt or warning.
TTF_Font* FontAt(int px) {
    static bool failed = false;
    static FontTable table;
    auto& fonts = table.fonts;
    if (failed) return nullptr;
    std::string why;
    // SDL_ttf's errors are SDL's, and its surfaces are freed through SDL's table.
    const TtfLibrary* ttf = SdlLibrary::Get(&why) ? TtfLibrary::Get(&why) : nullptr;
    if (!ttf || (!ttf->TTF_WasInit() && ttf->TTF_Init() != 0)) {
        failed = true;
        Log::Warning("Text is off: cannot start SDL_ttf: " + (ttf ? std::string(Sdl().SDL_GetError()) : why));
        return nullptr;
    }
    if (auto it = fonts.find(px); it != fonts.end()) return it->second;
    TTF_Font* f = ttf->TTF_OpenFont(kFontFile, px);
    if (!f) {
        failed = true;
        Log::Warning(std::string("Text is off: ") + Sdl().SDL_GetError());
        return nullptr;
    }
    fonts[px] = f;
    return f;
}

}  // namespace

Sprite MakeTextSprite(std::string_view utf8, float sizeReference, Color color, float wrapWidth) {
    SpriteStore& store = SpriteStore::Main();
    RenderDevice* dev = store.device();
    if (!dev || !dev->showsPixels() || utf8.empty()) return {};
    float scale = store.scale();
    // At scale 1.5 a size of 24 gives 36 pixels; very small results are raised to 4.
    int px = std::max(4, static_cast<int>(std::lround(sizeReference * scale)));
    TTF_Font* font = FontAt(px);
    if (!font) return {};
    const TtfLibrary& ttf = *TtfLibrary::Get();
    // The view need not end in a null character, which SDL_ttf relies on.
    std::string text(utf8);
    SDL_Color c{static_cast<Uint8>(std::lround(std::clamp(color.r, 0.f, 1.f) * 255)),
                static_cast<Uint8>(std::lround(std::clamp(color.g, 0.f, 1.f) * 255)),
                static_cast<Uint8>(std::lround(std::clamp(color.b, 0.f, 1.f) * 255)),
                static_cast<Uint8>(std::lround(std::clamp(color.a, 0.f, 1.f) * 255))};
    SDL_Surface* s = wrapWidth > 0
                         ? ttf.TTF_RenderUTF8_Blended_Wrapped(
                               font, text.c_str(), c, static_cast<Uint32>(std::lround(wrapWidth * scale)))
                         : ttf.TTF_RenderUTF8_Blended(font, text.c_str(), c);
    if (!s) return {};
    SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? s
                            : Sdl().SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    Sprite out;
    // A failed conversion leaves `out` empty, and the rendered surface is still freed below.
    if (argb) {
        std::vector<std::uint32_t> pixels(static_cast<std::size_t>(argb->w) * argb->h);
        Sdl().SDL_LockSurface(argb);
        // Rows are copied one by one because a surface's pitch may be larger than its width times
        // 4, while the buffer has no padding between rows.
        for (int y = 0; y < argb->h; ++y)
            std::memcpy(&pixels[static_cast<std::size_t>(y) * argb->w],
                        static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch,
                        static_cast<std::size_t>(argb->w) * 4);
        Sdl().SDL_UnlockSurface(argb);
        auto tex = dev->CreateTexture(argb->w, argb->h, pixels);
        // Dividing by the scale returns to reference units: 90 pixels at scale 1.5 are 60 wide.
        out = Sprite::FromTexture(tex, {argb->w / scale, argb->h / scale});
        // When no conversion was needed both pointers are the same surface, which must be freed
        // only once.
        if (argb != s) Sdl().SDL_FreeSurface(argb);
    }
    Sdl().SDL_FreeSurface(s);
    return out;
}

}  // namespace eng
