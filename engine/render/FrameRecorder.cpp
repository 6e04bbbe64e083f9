/*
 * Records a frame's draw calls, drops those that later opaque calls hide, and replays the rest to
 * a target device. Begin empties the record, the drawing methods append to it, and Seal works out
 * once per frame which calls are hidden and a hash of the visible ones. changed compares that hash
 * and the output size with the last Replay, so an identical frame need not be drawn again. All
 * calls must be recorded before changed, hiddenCalls or Replay, since Seal does not run again
 * until Begin. Textures are held by raw pointer and must live until the frame is replayed.
 */
#include "engine/render/FrameRecorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace eng {
namespace {

constexpr float kFar = std::numeric_limits<float>::max();

// Touching edges count as inside. A NaN edge fails its comparison, so such a call is kept rather
// than hidden.
bool Inside(const auto& in, const auto& out) {
    return in.x0 >= out.x0 && in.y0 >= out.y0 && in.x1 <= out.x1 && in.y1 <= out.y1;
}

}  // namespace

void FrameRecorder::SetTarget(RenderDevice* target) {
    target_ = target;
    // The new target has not been given the last frame, so changed() must be true whatever the
    // hash says.
    valid_ = false;
}

void FrameRecorder::Begin() {
    // Clearing keeps the vectors' capacity, so frames of similar size reuse it. The shown hash and
    // size stay too, as the next frame is compared with them.
    calls_.clear();
    vertices_.clear();
    indices_.clear();
    sealed_ = false;
}

// FNV-1a over the calls' values as they are kept.
void FrameRecorder::Mix(const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

bool FrameRecorder::changed() {
    Seal();
    return !valid_ || hash_ != shownHash_ || outputWidth() != shownWidth_ || outputHeight() != shownHeight_;
}

std::size_t FrameRecorder::hiddenCalls() {
    Seal();
    return static_cast<std::size_t>(
        std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.hidden; }));
}

std::shared_ptr<Texture> FrameRecorder::CreateTexture(int w, int h, std::span<const std::uint32_t> argb) {
    return target_ ? target_->CreateTexture(w, h, argb) : nullptr;
}

void FrameRecorder::Clear(Color c) {
    Call call{};
    call.kind = Kind::Clear;
    call.color = c;
    calls_.push_back(call);
}

void FrameRecorder::DrawTexture(const Texture& tex, const Rect* src, Vec2 center, Vec2 size, float angleDeg,
                                bool flipX, bool flipY, Color tint) {
    Call call{};
    call.kind = Kind::Texture;
    call.tex = &tex;
    call.hasSrc = src != nullptr;
    // Copied by value, since the caller's rectangle may be gone by the time of Replay.
    if (src) call.src = *src;
    call.center = center, call.size = size, call.angle = angleDeg;
    call.flipX = flipX, call.flipY = flipY;
    call.color = tint;
    calls_.push_back(call);
}

void FrameRecorder::FillRect(Rect r, Color c) {
    Call call{};
    call.kind = Kind::Fill;
    call.rect = r;
    call.color = c;
    calls_.push_back(call);
}

void FrameRecorder::DrawGeometry(const Texture* tex, std::span<const Vertex2D> vertices,
                                 std::span<const int> indices) {
    Call call{};
    call.kind = Kind::Geometry;
    call.tex = tex;
    // Offsets are kept, not pointers, because later calls can make the shared vectors reallocate.
    // After a first call with 4 vertices and 6 indices, the second starts at vertex 4 and index 6.
    // The index values stay relative to their own call, which is how Replay hands them on.
    call.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    call.vertexCount = static_cast<std::uint32_t>(vertices.size());
    call.firstIndex = static_cast<std::uint32_t>(indices_.size());
    call.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    calls_.push_back(call);
}

void FrameRecorder::SetClip(const Rect* r) {
    Call call{};
    call.kind = r ? Kind::Clip : Kind::NoClip;
    if (r) call.rect = *r;
    calls_.push_back(call);
}

// The output pixels a call may touch, a pixel wider all round for rounding and filtering.
FrameRecorder::Box FrameRecorder::Reach(const Call& c) const {
    switch (c.kind) {
        case Kind::Texture: {
            const float a = c.angle * 3.14159265f / 180.0f;
            const float cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
            // A negative size spans the same area as a positive one, so only the magnitude matters
            // here.
            const float w = std::fabs(c.size.x), h = std::fabs(c.size.y);
            // Half the size of the upright box around the rotated rectangle: 100 x 20 turned by 90
            // degrees gives about hx = 10 and hy = 50.
            const float hx = c.angle == 0 ? w * 0.5f : (cs * w + sn * h) * 0.5f;
            const float hy = c.angle == 0 ? h * 0.5f : (sn * w + cs * h) * 0.5f;
            return {c.center.x - hx - 1, c.center.y - hy - 1, c.center.x + hx + 1, c.center.y + hy + 1};
        }
        case Kind::Fill:
            return {c.rect.x - 1, c.rect.y - 1, c.rect.x + c.rect.w + 1, c.rect.y + c.rect.h + 1};
        case Kind::Geometry: {
            // Starts inside out so that the first vertex sets all four edges. With no vertices it
            // stays that way and fits inside any cover, which suits a call that paints nothing.
            Box b{kFar, kFar, -kFar, -kFar};
            for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
                const Vec2 p = vertices_[c.firstVertex + i].position;
                b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
            }
            return {b.x0 - 1, b.y0 - 1, b.x1 + 1, b.y1 + 1};
        }
        default:
            // Kinds without a computed extent are taken to reach everywhere.
            return {-kFar, -kFar, kFar, kFar};
    }
}

// The output pixels a call paints fully opaque, if it paints any: an opaque fill, or an
// unrotated, untranslucent drawing of a texture with an opaque area, kept a pixel inside.
bool FrameRecorder::Covers(const Call& c, Box& out) const {
    if (c.kind == Kind::Fill) {
        if (c.color.a < 1) return false;
        // Shrunk by a pixel where Reach grows by one, so rounding at an edge can only keep a call,
        // not hide it wrongly. A fill from 0 to 100 reaches -1 to 101, and a later fill must span
        // at least -2 to 102 to hide it.
        out = {c.rect.x + 1, c.rect.y + 1, c.rect.x + c.rect.w - 1, c.rect.y + c.rect.h - 1};
        return out.x1 > out.x0 && out.y1 > out.y0;
    }
    // A rotated drawing has no upright box that matches its opaque area, and a tint alpha below 1
    // lets what is underneath show through.
    if (c.kind != Kind::Texture || c.angle != 0 || c.color.a < 1 || c.size.x <= 0 || c.size.y <= 0)
        return false;
    const OpaqueArea& o = c.tex->opaqueArea();
    if (o.empty()) return false;
    // Without a source rectangle the whole texture is the source.
    const float sx = c.hasSrc ? c.src.x : 0, sy = c.hasSrc ? c.src.y : 0;
    const float sw = c.hasSrc ? c.src.w : static_cast<float>(c.tex->width());
    const float sh = c.hasSrc ? c.src.h : static_cast<float>(c.tex->height());
    if (sw <= 0 || sh <= 0) return false;
    // The opaque texels inside the source, as shares of it, mirrored as drawn.
    float u0 = (std::max<float>(static_cast<float>(o.x0), sx) - sx) / sw;
    float u1 = (std::min<float>(static_cast<float>(o.x1), sx + sw) - sx) / sw;
    float v0 = (std::max<float>(static_cast<float>(o.y0), sy) - sy) / sh;
    float v1 = (std::min<float>(static_cast<float>(o.y1), sy + sh) - sy) / sh;
    if (u1 <= u0 || v1 <= v0) return false;
    // Mirroring turns the shares 0.1 to 0.6 into 0.9 and 0.4; the swap puts the smaller one first
    // again.
    if (c.flipX) u0 = 1 - u0, u1 = 1 - u1, std::swap(u0, u1);
    if (c.flipY) v0 = 1 - v0, v1 = 1 - v1, std::swap(v0, v1);
    const float left = c.center.x - c.size.x * 0.5f, top = c.center.y - c.size.y * 0.5f;
    // Shares become output pixels: a drawing 200 wide centred at x = 300 starts at 200, so shares
    // 0.25 to 0.75 cover 251 to 349 after the pixel taken off each side.
    out = {left + u0 * c.size.x + 1, top + v0 * c.size.y + 1, left + u1 * c.size.x - 1,
           top + v1 * c.size.y - 1};
    return out.x1 > out.x0 && out.y1 > out.y0;
}

void FrameRecorder::Seal() {
    if (sealed_) return;
    sealed_ = true;
    const std::size_t n = calls_.size();
    // resize leaves old values in the slots of clip calls. That does no harm because the backward
    // pass skips those calls before reading their boxes.
    reach_.resize(n);
    cover_.resize(n);
    covers_.assign(n, 0);
    // Forward: what each call reaches and covers, within the clip it is drawn under. A clear
    // may paint the whole target; it surely covers the clip.
    bool clipped = false;
    Box clip{};
    for (std::size_t i = 0; i < n; ++i) {
        const Call& c = calls_[i];
        if (c.kind == Kind::Clip) {
            clipped = true;
            clip = {c.rect.x, c.rect.y, c.rect.x + c.rect.w, c.rect.y + c.rect.h};
            continue;
        }
        if (c.kind == Kind::NoClip) {
            clipped = false;
            continue;
        }
        if (c.kind == Kind::Clear) {
            reach_[i] = {-kFar, -kFar, kFar, kFar};
            cover_[i] = clipped ? clip : reach_[i];
            covers_[i] = 1;
            continue;
        }
        Box r = Reach(c);
        Box k{};
        bool covers = Covers(c, k);
        if (clipped) {
            // The clip is widened by a pixel for the reach but not for the cover. Under a clip
            // from 0 to 100, a call filling it reaches -1 to 101, so a cover cut to the same clip
            // does not hide it.
            r = {std::max(r.x0, clip.x0 - 1), std::max(r.y0, clip.y0 - 1), std::min(r.x1, clip.x1 + 1),
                 std::min(r.y1, clip.y1 + 1)};
            k = {std::max(k.x0, clip.x0), std::max(k.y0, clip.y0), std::min(k.x1, clip.x1),
                 std::min(k.y1, clip.y1)};
            // Cutting to the clip can leave nothing, as when an opaque fill lies wholly outside
            // it.
            covers = covers && k.x1 > k.x0 && k.y1 > k.y0;
        }
        reach_[i] = r;
        cover_[i] = k;
        covers_[i] = covers;
    }
    // Backward: a call is hidden when one covering call drawn after it holds all it reaches.
    // The largest few covers are enough for a menu over the world.
    std::array<Box, 8> covering{};
    std::array<float, 8> areas{};
    std::size_t kept = 0;
    // The index is unsigned, so it is tested before it is decremented: the body sees n - 1 down to
    // 0, and an empty frame runs no pass.
    for (std::size_t i = n; i-- > 0;) {
        Call& c = calls_[i];
        c.hidden = false;
        // Clip changes are never hidden, because visible calls further on depend on the clip they
        // set.
        if (c.kind == Kind::Clip || c.kind == Kind::NoClip) continue;
        // The device draws nothing at an alpha that rounds to 0.
        if ((c.kind == Kind::Texture || c.kind == Kind::Fill) && c.color.a * 255 < 0.5f) {
            // An alpha of 0.001 gives 0.255 and is dropped, while 0.002 gives 0.51 and stays.
            // Geometry is not tested, as DrawGeometry records no colour for the call.
            c.hidden = true;
            continue;
        }
        for (std::size_t k = 0; k < kept && !c.hidden; ++k) c.hidden = Inside(reach_[i], covering[k]);
        // A hidden call's own cover lies within the box that hid it, so keeping it would add
        // nothing.
        if (c.hidden || !covers_[i]) continue;
        const Box& b = cover_[i];
        // The width of an unclipped clear overflows to infinity; the limit turns its area back
        // into a finite number that still ranks largest.
        const float area = std::min((b.x1 - b.x0) * (b.y1 - b.y0), kFar);
        std::size_t slot = kept;
        if (kept == covering.size()) {
            // With all eight slots taken, a larger cover replaces the smallest one. Losing a cover
            // costs only some extra drawing, never a wrong picture.
            slot = static_cast<std::size_t>(std::min_element(areas.begin(), areas.end()) - areas.begin());
            if (areas[slot] >= area) continue;
        } else {
            ++kept;
        }
        covering[slot] = b;
        areas[slot] = area;
    }
    hash_ = 1469598103934665603ull;
    const std::uint64_t made = Texture::madeCount();
    // The texture pointers mixed in below cannot tell a texture from a later one at the same
    // address, so this count goes into the hash as well.
    Mix(&made, sizeof made);
    for (const Call& c : calls_) {
        // Leaving hidden calls out means that movement wholly beneath an opaque menu does not
        // change the hash.
        if (c.hidden) continue;
        Mix(&c.kind, sizeof c.kind);
        switch (c.kind) {
            case Kind::Clear:
                Mix(&c.color, sizeof c.color);
                break;
            case Kind::Texture: {
                const void* t = c.tex;
                Mix(&t, sizeof t);
                Mix(&c.hasSrc, 1);
                if (c.hasSrc) Mix(&c.src, sizeof c.src);
                Mix(&c.center, sizeof c.center);
                Mix(&c.size, sizeof c.size);
                Mix(&c.angle, sizeof c.angle);
                Mix(&c.flipX, 1);
                Mix(&c.flipY, 1);
                Mix(&c.color, sizeof c.color);
                break;
            }
            case Kind::Fill:
                Mix(&c.rect, sizeof c.rect);
                Mix(&c.color, sizeof c.color);
                break;
            case Kind::Geometry: {
                const void* t = c.tex;
                Mix(&t, sizeof t);
                // The contents are hashed and not the offsets, which can shift when hidden
                // geometry earlier in the frame changes its vertex count.
                Mix(vertices_.data() + c.firstVertex, c.vertexCount * sizeof(Vertex2D));
                Mix(indices_.data() + c.firstIndex, c.indexCount * sizeof(int));
                break;
            }
            case Kind::Clip:
                Mix(&c.rect, sizeof c.rect);
                break;
            case Kind::NoClip:
                break;
        }
    }
}

void FrameRecorder::Replay() {
    // Returns before anything is noted as shown, so a frame without a target does not count as
    // presented.
    if (!target_) return;
    // Does nothing if changed() has already sealed this frame.
    Seal();
    for (const Call& c : calls_) {
        if (c.hidden) continue;
        switch (c.kind) {
            case Kind::Clear:
                target_->Clear(c.color);
                break;
            case Kind::Texture:
                // hasSrc brings back the null source that the caller passed, meaning the whole
                // texture.
                target_->DrawTexture(*c.tex, c.hasSrc ? &c.src : nullptr, c.center, c.size, c.angle, c.flipX,
                                     c.flipY, c.color);
                break;
            case Kind::Fill:
                target_->FillRect(c.rect, c.color);
                break;
            case Kind::Geometry:
                target_->DrawGeometry(c.tex, {vertices_.data() + c.firstVertex, c.vertexCount},
                                      {indices_.data() + c.firstIndex, c.indexCount});
                break;
            case Kind::Clip:
                target_->SetClip(&c.rect);
                break;
            case Kind::NoClip:
                target_->SetClip(nullptr);
                break;
        }
    }
    // Noted after the calls have gone to the target; from here changed() is false until the
    // visible calls, the texture count, the output size or the target differs.
    shownHash_ = hash_;
    shownWidth_ = outputWidth(), shownHeight_ = outputHeight();
    valid_ = true;
}

}  // namespace eng
