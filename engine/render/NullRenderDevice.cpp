/*
 * Stands in for a real renderer: textures carry only their size, and drawing calls become entries
 * in one list while recording is on, in the order they arrive. With recording off they do nothing.
 */
#include "engine/render/NullRenderDevice.h"

namespace eng {
namespace {
class NullTexture : public Texture {
public:
    NullTexture(int w, int h) : Texture(w, h) {}
};
}  // namespace

// The pixels are ignored, so wrong or empty pixel data goes unnoticed here.
std::shared_ptr<Texture> NullRenderDevice::CreateTexture(int w, int h, std::span<const std::uint32_t>) {
    return std::make_shared<NullTexture>(w, h);
}

void NullRenderDevice::Clear(Color c) {
    if (recording_) calls_.push_back({Call::kClear, nullptr, {}, {}, 0, false, false, c});
}

void NullRenderDevice::DrawTexture(const Texture& tex, const Rect*, Vec2 center, Vec2 size, float angleDeg,
                                   bool flipX, bool flipY, Color tint) {
    // The entry holds a bare pointer to the texture, so the texture must outlive any use of the
    // entry. The source rectangle is not kept.
    if (recording_) calls_.push_back({Call::kTexture, &tex, center, size, angleDeg, flipX, flipY, tint});
}

void NullRenderDevice::FillRect(Rect r, Color c) {
    if (recording_) calls_.push_back({Call::kRect, nullptr, {r.x, r.y}, {r.w, r.h}, 0, false, false, c});
}

void NullRenderDevice::DrawGeometry(const Texture* tex, std::span<const Vertex2D>, std::span<const int>) {
    // Vertices and indices are dropped; only the texture shows which call this was.
    if (recording_) calls_.push_back({Call::kGeometry, tex, {}, {}, 0, false, false, {}});
}

}  // namespace eng
