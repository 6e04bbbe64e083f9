#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace eng {

// Stands between the scene and the window's device: keeps a frame's draw calls instead of
// drawing them, so the loop can tell whether the frame differs from the one on screen and
// send it on (Replay) only then. A call whose pixels all lie under a later opaque one (the
// kingdom moving under a full-screen menu) neither counts as a difference nor is drawn.
// Textures are made by the target, so they are the ones it draws. Keeping a frame allocates
// nothing once its buffers have grown to the scene's size.
class FrameRecorder : public RenderDevice {
public:
    explicit FrameRecorder(RenderDevice* target = nullptr) : target_(target) {}

    // The device frames go to; a new one shows nothing yet, so the next frame is sent.
    void SetTarget(RenderDevice* target);
    RenderDevice* target() const { return target_; }

    // Forgets the calls kept so far; a frame is kept between Begin and Replay.
    void Begin();
    // Whether the frame kept differs from the last one replayed (or Invalidate was called).
    bool changed();
    // Draws the frame kept on the target, which then shows it.
    void Replay();
    // The next frame is sent whatever it holds (the window was resized, exposed, moved).
    void Invalidate() { valid_ = false; }
    // Calls kept in this frame, and those of them found hidden under opaque ones (tests).
    std::size_t keptCalls() const { return calls_.size(); }
    std::size_t hiddenCalls();

    int outputWidth() const override { return target_ ? target_->outputWidth() : 0; }
    int outputHeight() const override { return target_ ? target_->outputHeight() : 0; }
    bool showsPixels() const override { return target_ && target_->showsPixels(); }
    const RenderDevice* textureMaker() const override { return target_ ? target_->textureMaker() : this; }
    std::shared_ptr<Texture> CreateTexture(int w, int h, std::span<const std::uint32_t> argb) override;
    void Clear(Color c) override;
    void DrawTexture(const Texture& tex, const Rect* src, Vec2 center, Vec2 size, float angleDeg, bool flipX,
                     bool flipY, Color tint) override;
    void FillRect(Rect r, Color c) override;
    void DrawGeometry(const Texture* tex, std::span<const Vertex2D> vertices,
                      std::span<const int> indices) override;
    void SetClip(const Rect* r) override;

private:
    enum class Kind : std::uint8_t { Clear, Texture, Fill, Geometry, Clip, NoClip };
    struct Box {
        float x0, y0, x1, y1;
    };
    struct Call {
        Kind kind;
        bool hasSrc, flipX, flipY;
        bool hidden;
        const eng::Texture* tex;
        Rect src, rect;  // rect: a fill, a clip
        Vec2 center, size;
        float angle;
        Color color;
        std::uint32_t firstVertex, vertexCount, firstIndex, indexCount;
    };
    void Mix(const void* bytes, std::size_t n);
    // Finds the hidden calls and the frame's hash, once per frame.
    void Seal();
    Box Reach(const Call& c) const;
    bool Covers(const Call& c, Box& out) const;

    RenderDevice* target_;
    std::vector<Call> calls_;
    std::vector<Vertex2D> vertices_;
    std::vector<int> indices_;
    std::vector<Box> reach_, cover_;
    std::vector<unsigned char> covers_;
    std::uint64_t hash_ = 0, shownHash_ = 0;
    int shownWidth_ = 0, shownHeight_ = 0;
    bool valid_ = false;
    bool sealed_ = false;
};

}  // namespace eng
