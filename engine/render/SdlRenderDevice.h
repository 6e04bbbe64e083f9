#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Vertex;

namespace eng {

// RenderDevice over an SDL_Renderer (hardware or software). The output is the current
// viewport: the platform letterboxes the 16:9 view inside the window with SetViewport.
class SdlRenderDevice : public RenderDevice {
public:
    // Takes ownership of `renderer` when `owns` (destroys it last, after its textures).
    SdlRenderDevice(SDL_Renderer* renderer, bool owns);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    // Output rectangle in target pixels; the output size follows it.
    void SetViewport(int x, int y, int w, int h);
    int viewportX() const { return vx_; }
    int viewportY() const { return vy_; }

    int outputWidth() const override { return vw_; }
    int outputHeight() const override { return vh_; }
    std::shared_ptr<Texture> CreateTexture(int w, int h, std::span<const std::uint32_t> argb) override;
    // Clears the whole target (letterbox bars included).
    void Clear(Color c) override;
    void DrawTexture(const Texture& tex, const Rect* src, Vec2 center, Vec2 size, float angleDeg, bool flipX,
                     bool flipY, Color tint) override;
    void FillRect(Rect r, Color c) override;
    void DrawGeometry(const Texture* tex, std::span<const Vertex2D> vertices,
                      std::span<const int> indices) override;
    void SetClip(const Rect* r) override;

    // Draw calls since the last ResetStats (benchmarks).
    int drawCalls() const { return drawCalls_; }
    void ResetStats() { drawCalls_ = 0; }

protected:
    // Destroys the renderer now (its textures go with it; handles still held turn inert).
    void DestroyRenderer();
    SDL_Renderer* renderer_;

private:
    bool owns_;
    bool software_ = false;
    std::shared_ptr<bool> alive_;  // textures check it so they never outlive the renderer
    int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0;
    int drawCalls_ = 0;
    std::vector<SDL_Vertex> scratch_;
};

}  // namespace eng
