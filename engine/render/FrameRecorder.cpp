#include "engine/render/FrameRecorder.h"

namespace eng {

void FrameRecorder::SetTarget(RenderDevice* target) {
    target_ = target;
    valid_ = false;
}

void FrameRecorder::Begin() {
    calls_.clear();
    vertices_.clear();
    indices_.clear();
    hash_ = 1469598103934665603ull;
    const std::uint64_t made = Texture::madeCount();
    Mix(&made, sizeof made);
}

// FNV-1a over the calls' values as they are kept.
void FrameRecorder::Mix(const void* bytes, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < n; ++i) {
        hash_ ^= p[i];
        hash_ *= 1099511628211ull;
    }
}

bool FrameRecorder::changed() const {
    return !valid_ || hash_ != shownHash_ || outputWidth() != shownWidth_ || outputHeight() != shownHeight_;
}

std::shared_ptr<Texture> FrameRecorder::CreateTexture(int w, int h, std::span<const std::uint32_t> argb) {
    return target_ ? target_->CreateTexture(w, h, argb) : nullptr;
}

void FrameRecorder::Clear(Color c) {
    Call call{};
    call.kind = Kind::Clear;
    call.color = c;
    Mix(&call.kind, sizeof call.kind);
    Mix(&c, sizeof c);
    calls_.push_back(call);
}

void FrameRecorder::DrawTexture(const Texture& tex, const Rect* src, Vec2 center, Vec2 size, float angleDeg,
                                bool flipX, bool flipY, Color tint) {
    Call call{};
    call.kind = Kind::Texture;
    call.tex = &tex;
    call.hasSrc = src != nullptr;
    if (src) call.src = *src;
    call.center = center, call.size = size, call.angle = angleDeg;
    call.flipX = flipX, call.flipY = flipY;
    call.color = tint;
    const void* t = &tex;
    Mix(&call.kind, sizeof call.kind);
    Mix(&t, sizeof t);
    Mix(&call.hasSrc, 1);
    if (src) Mix(src, sizeof *src);
    Mix(&center, sizeof center);
    Mix(&size, sizeof size);
    Mix(&angleDeg, sizeof angleDeg);
    Mix(&flipX, 1);
    Mix(&flipY, 1);
    Mix(&tint, sizeof tint);
    calls_.push_back(call);
}

void FrameRecorder::FillRect(Rect r, Color c) {
    Call call{};
    call.kind = Kind::Fill;
    call.rect = r;
    call.color = c;
    Mix(&call.kind, sizeof call.kind);
    Mix(&r, sizeof r);
    Mix(&c, sizeof c);
    calls_.push_back(call);
}

void FrameRecorder::DrawGeometry(const Texture* tex, std::span<const Vertex2D> vertices,
                                 std::span<const int> indices) {
    Call call{};
    call.kind = Kind::Geometry;
    call.tex = tex;
    call.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    call.vertexCount = static_cast<std::uint32_t>(vertices.size());
    call.firstIndex = static_cast<std::uint32_t>(indices_.size());
    call.indexCount = static_cast<std::uint32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    indices_.insert(indices_.end(), indices.begin(), indices.end());
    const void* t = tex;
    Mix(&call.kind, sizeof call.kind);
    Mix(&t, sizeof t);
    Mix(vertices.data(), vertices.size_bytes());
    Mix(indices.data(), indices.size_bytes());
    calls_.push_back(call);
}

void FrameRecorder::SetClip(const Rect* r) {
    Call call{};
    call.kind = r ? Kind::Clip : Kind::NoClip;
    if (r) call.rect = *r;
    Mix(&call.kind, sizeof call.kind);
    if (r) Mix(r, sizeof *r);
    calls_.push_back(call);
}

void FrameRecorder::Replay() {
    if (!target_) return;
    for (const Call& c : calls_) {
        switch (c.kind) {
            case Kind::Clear:
                target_->Clear(c.color);
                break;
            case Kind::Texture:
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
    shownHash_ = hash_;
    shownWidth_ = outputWidth(), shownHeight_ = outputHeight();
    valid_ = true;
}

}  // namespace eng
