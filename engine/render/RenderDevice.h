#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>

#include "engine/core/Math.h"
#include "engine/render/OpaqueArea.h"

namespace eng {

// A texture owned by a render device. Pixels are straight (not premultiplied) alpha.
class Texture {
public:
    virtual ~Texture() = default;
    int width() const { return width_; }
    int height() const { return height_; }
    // Textures made so far by any device: a frame that draws the same calls as the last one
    // may still show other pixels if a texture was made again at a freed one's address.
    static std::uint64_t madeCount() { return made_.load(std::memory_order_relaxed); }
    // What of the picture nothing under it shows through (empty when unknown); set by the
    // device that made it.
    const OpaqueArea& opaqueArea() const { return opaque_; }
    void SetOpaqueArea(const OpaqueArea& a) { opaque_ = a; }

protected:
    Texture(int w, int h) : width_(w), height_(h) { made_.fetch_add(1, std::memory_order_relaxed); }

private:
    int width_, height_;
    OpaqueArea opaque_;
    static inline std::atomic<std::uint64_t> made_{0};
};

// A textured, coloured vertex in output pixels (origin top-left, y down); uv in 0..1.
struct Vertex2D {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// What drawing needs from a backend (SDL renderer, or a null device for headless tests).
// Coordinates are output pixels, origin top-left, y down. A Rect given to a device has its
// x,y at the top-left corner (device space), unlike world rectangles.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual int outputWidth() const = 0;
    virtual int outputHeight() const = 0;
    // False for devices that never show pixels (the null device): the sprite store then
    // reads sizes only and skips rasterizing.
    virtual bool showsPixels() const { return true; }
    // The device whose textures this one's CreateTexture hands out: itself, or the one a
    // pass-through device forwards to. What keeps a texture between frames keys it on this,
    // so a window that changes renderer gets its texts made again.
    virtual const RenderDevice* textureMaker() const { return this; }

    // `argb` holds w*h pixels 0xAARRGGBB, straight alpha, rows tightly packed.
    virtual std::shared_ptr<Texture> CreateTexture(int w, int h, std::span<const std::uint32_t> argb) = 0;

    virtual void Clear(Color c) = 0;
    // Draws `src` (texture pixels; nullptr = whole) into a box of `size` centred at `center`,
    // rotated by `angleDeg` counter-clockwise on screen, mirrored as asked, tinted by `tint`.
    virtual void DrawTexture(const Texture& tex, const Rect* src, Vec2 center, Vec2 size, float angleDeg,
                             bool flipX, bool flipY, Color tint) = 0;
    virtual void FillRect(Rect r, Color c) = 0;
    // Triangles, three indices each; `tex` may be null for flat colour.
    virtual void DrawGeometry(const Texture* tex, std::span<const Vertex2D> vertices,
                              std::span<const int> indices) = 0;
    // Limits drawing to `r` (nullptr: whole output).
    virtual void SetClip(const Rect* r) = 0;
};

}  // namespace eng
