/*
 * Draws through SDL's 2D renderer, with every SDL call going through the function table that Sdl()
 * returns. The constructor reads the output size and whether the renderer is SDL's software one;
 * that second answer later picks the path a textured draw takes. Textures made here share a
 * liveness flag with the device, so handles and device may be released in either order. Blend mode
 * and colour modulation stay on an SDL texture between calls, so each textured draw sets what it
 * depends on. Coordinates are relative to the current viewport, except in a clear, which covers
 * the whole target.
 */
#include "engine/render/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/core/SdlLibrary.h"

namespace eng {
namespace {

class SdlTexture : public Texture {
public:
    SdlTexture(SDL_Texture* t, int w, int h, bool isOpaque, std::shared_ptr<bool> alive)
        : Texture(w, h), tex(t), opaque(isOpaque), alive_(std::move(alive)) {}
    ~SdlTexture() override {
        // SDL_DestroyRenderer frees the renderer's textures too, so once the flag is false this
        // pointer may dangle and must not be destroyed again.
        if (*alive_) Sdl().SDL_DestroyTexture(tex);
    }
    SDL_Texture* tex;
    bool opaque;  // every pixel fully opaque: drawn untinted, blending can be skipped

private:
    // Shared ownership keeps the flag readable after the device itself is gone.
    std::shared_ptr<bool> alive_;
};

// Clamps before scaling, so out-of-range channels saturate instead of wrapping; 0.5 gives 127.5,
// which rounds to 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, bool owns)
    : renderer_(renderer), owns_(owns), alive_(std::make_shared<bool>(true)) {
    // A null renderer is accepted here and leaves the viewport at 0 x 0.
    if (renderer_) {
        int w = 0, h = 0;
        Sdl().SDL_GetRendererOutputSize(renderer_, &w, &h);
        vw_ = w, vh_ = h;
        Sdl().SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RendererInfo info;
        software_ =
            Sdl().SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
    }
}

SdlRenderDevice::~SdlRenderDevice() { DestroyRenderer(); }

// The flag drops before the renderer goes, so no handle released later touches a freed texture.
// Nulling the pointer lets the destructor run this again after a subclass has already called it.
void SdlRenderDevice::DestroyRenderer() {
    *alive_ = false;
    if (owns_ && renderer_) Sdl().SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
}

void SdlRenderDevice::SetViewport(int x, int y, int w, int h) {
    vx_ = x, vy_ = y, vw_ = w, vh_ = h;
    SDL_Rect r{x, y, w, h};
    Sdl().SDL_RenderSetViewport(renderer_, &r);
}

// Returns null when SDL cannot make the texture. A span shorter than w * h uploads nothing, which
// still gives a texture of the right size.
std::shared_ptr<Texture> SdlRenderDevice::CreateTexture(int w, int h, std::span<const std::uint32_t> argb) {
    SDL_Texture* t =
        Sdl().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    if (argb.size() >= static_cast<std::size_t>(w) * h)
        Sdl().SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
    Sdl().SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    Sdl().SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The size test comes first because all_of is true for an empty span, which would mark a
    // texture without pixels as opaque.
    bool opaque = argb.size() >= static_cast<std::size_t>(w) * h &&
                  std::all_of(argb.begin(), argb.end(), [](std::uint32_t p) { return (p >> 24) == 0xFF; });
    auto made = std::make_shared<SdlTexture>(t, w, h, opaque, alive_);
    made->SetOpaqueArea(opaque ? OpaqueArea{0, 0, w, h} : OpaqueArea::Find(w, h, argb));
    return made;
}

void SdlRenderDevice::Clear(Color c) {
    SDL_Color s = ToSdl(c);
    int tw = 0, th = 0;
    Sdl().SDL_GetRendererOutputSize(renderer_, &tw, &th);
    // The output size is asked afresh, since the target may have been resized after the viewport
    // was set.
    if (vx_ == 0 && vy_ == 0 && vw_ == tw && vh_ == th) {
        Sdl().SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
        Sdl().SDL_RenderClear(renderer_);
        return;
    }
    // Letterboxed: black bars, the colour inside the view only.
    Sdl().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    Sdl().SDL_RenderClear(renderer_);
    Sdl().SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, 255);
    // Starts at 0, 0 because SDL places fills relative to the viewport, whose offset is already
    // applied.
    SDL_Rect all{0, 0, vw_, vh_};
    Sdl().SDL_RenderFillRect(renderer_, &all);
}

void SdlRenderDevice::DrawTexture(const Texture& tex, const Rect* src, Vec2 center, Vec2 size, float angleDeg,
                                  bool flipX, bool flipY, Color tint) {
    // Unchecked cast: `tex` must have come from this class's CreateTexture.
    const SdlTexture& st = static_cast<const SdlTexture&>(tex);
    SDL_Texture* t = st.tex;
    SDL_Color c = ToSdl(tint);
    if (c.a == 0) return;
    // Opaque art (skies, grounds) needs no blending; on the software renderer that halves its cost.
    Sdl().SDL_SetTextureBlendMode(t, st.opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    Sdl().SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    Sdl().SDL_SetTextureAlphaMod(t, c.a);
    SDL_Rect srcRect;
    if (src)
        srcRect = {static_cast<int>(src->x), static_cast<int>(src->y), static_cast<int>(src->w),
                   static_cast<int>(src->h)};
    // SDL wants the top-left corner: centre 100 with size 40 starts at 80.
    SDL_FRect dst{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const float sw = src ? src->w : static_cast<float>(tex.width());
    const float sh = src ? src->h : static_cast<float>(tex.height());
    // Within half a pixel counts as unscaled, so 64.3 drawn from 64 still takes the plain copy.
    const bool unscaled = std::fabs(size.x - sw) < 0.5f && std::fabs(size.y - sh) < 0.5f;
    if (angleDeg == 0 && flip == 0 && (!software_ || unscaled)) {
        Sdl().SDL_RenderCopyF(renderer_, t, src ? &srcRect : nullptr, &dst);
    } else if (software_) {
        // The software renderer scales, rotates and mirrors a tinted copy through temporary
        // surfaces made per call; two textured triangles cost a fraction of that.
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        if (src) {
            u0 = src->x / tex.width(), v0 = src->y / tex.height();
            u1 = (src->x + src->w) / tex.width(), v1 = (src->y + src->h) / tex.height();
        }
        // Swapping texture coordinates mirrors the picture while the corners stay put, so the
        // rotation below is unaffected.
        if (flipX) std::swap(u0, u1);
        if (flipY) std::swap(v0, v1);
        // With 90 degrees, cs is 0 and sn is -1, so the point (hx, 0) lands at (0, -hx): right
        // turns to up, counter-clockwise on screen.
        float rad = -angleDeg * 3.14159265358979f / 180.0f;  // screen y is down
        float cs = std::cos(rad), sn = std::sin(rad);
        float hx = size.x * 0.5f, hy = size.y * 0.5f;
        const float corners[4][2] = {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}};
        const float uvs[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        SDL_Vertex quad[4];
        for (int i = 0; i < 4; ++i) {
            float x = corners[i][0], y = corners[i][1];
            quad[i] = SDL_Vertex{
                {center.x + x * cs - y * sn, center.y + x * sn + y * cs}, c, {uvs[i][0], uvs[i][1]}};
        }
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        // The tint travels in the vertex colours here, so the modulation set above goes back to
        // neutral.
        Sdl().SDL_SetTextureColorMod(t, 255, 255, 255);
        Sdl().SDL_SetTextureAlphaMod(t, 255);
        Sdl().SDL_RenderGeometry(renderer_, t, quad, 4, kQuad, 6);
    } else {
        // SDL turns clockwise for positive angles, hence the sign; the null centre means rotation
        // about the middle of `dst`.
        Sdl().SDL_RenderCopyExF(renderer_, t, src ? &srcRect : nullptr, &dst, -angleDeg, nullptr,
                                static_cast<SDL_RendererFlip>(flip));
    }
    ++drawCalls_;
}

void SdlRenderDevice::FillRect(Rect r, Color c) {
    SDL_Color s = ToSdl(c);
    if (s.a == 0) return;
    // Alpha takes effect through the blend draw mode set once in the constructor.
    Sdl().SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    Sdl().SDL_RenderFillRectF(renderer_, &fr);
    ++drawCalls_;
}

void SdlRenderDevice::DrawGeometry(const Texture* tex, std::span<const Vertex2D> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty()) return;
    // The buffer is a member so its capacity carries over from call to call.
    scratch_.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex2D& v = vertices[i];
        scratch_[i] = SDL_Vertex{{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    SDL_Texture* t = tex ? static_cast<const SdlTexture*>(tex)->tex : nullptr;
    // A null texture draws plain vertex colours. Otherwise state left by DrawTexture is reset, as
    // it may have switched blending off.
    if (t) {
        Sdl().SDL_SetTextureColorMod(t, 255, 255, 255);
        Sdl().SDL_SetTextureAlphaMod(t, 255);
        Sdl().SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);  // vertex colours may carry alpha
    }
    // With no indices SDL takes the vertices in order, three to a triangle.
    Sdl().SDL_RenderGeometry(renderer_, t, scratch_.data(), static_cast<int>(scratch_.size()),
                             indices.empty() ? nullptr : indices.data(), static_cast<int>(indices.size()));
    ++drawCalls_;
}

void SdlRenderDevice::SetClip(const Rect* r) {
    if (!r) {
        Sdl().SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL clips in whole pixels: the origin rounds down and the size up, so a width of 0.3 still
    // keeps one column.
    SDL_Rect c{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
               static_cast<int>(std::ceil(r->w)), static_cast<int>(std::ceil(r->h))};
    Sdl().SDL_RenderSetClipRect(renderer_, &c);
}

}  // namespace eng
