#pragma once
#include <cstddef>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace eng {

// A device that draws nothing: for pure logic tests. It keeps texture sizes and, if asked,
// a list of the calls it received so tests can check what would have been drawn.
class NullRenderDevice : public RenderDevice {
public:
    struct Call {
        enum Kind { kTexture, kRect, kGeometry, kClear } kind;
        const Texture* texture;
        Vec2 center, size;  // kRect: top-left and size
        float angleDeg;
        bool flipX, flipY;
        Color color;
    };

    NullRenderDevice(int w = 1920, int h = 1080) : w_(w), h_(h) {}
    int outputWidth() const override { return w_; }
    int outputHeight() const override { return h_; }
    bool showsPixels() const override { return false; }
    void SetSize(int w, int h) { w_ = w, h_ = h; }

    std::shared_ptr<Texture> CreateTexture(int w, int h, std::span<const std::uint32_t> argb) override;
    void Clear(Color c) override;
    void DrawTexture(const Texture& tex, const Rect* src, Vec2 center, Vec2 size, float angleDeg, bool flipX,
                     bool flipY, Color tint) override;
    void FillRect(Rect r, Color c) override;
    void DrawGeometry(const Texture* tex, std::span<const Vertex2D> vertices,
                      std::span<const int> indices) override;
    void SetClip(const Rect*) override {}

    // Recording is off by default so benchmarks measure nothing extra.
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<Call>& calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    int w_, h_;
    bool recording_ = false;
    std::vector<Call> calls_;
};

}  // namespace eng
