#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace eng {

// The pixels behind a sprite. The sprite store owns these and may swap the texture when the
// display scale changes; every Sprite that shares the image sees the new one.
struct SpriteImage {
    std::string path;                  // resource path, or empty for made-up sprites
    std::shared_ptr<Texture> texture;  // null when nothing could be loaded
    Vec2 size;                         // in reference pixels (1920 x 1080 view), whatever the raster
    float pixelsPerUnit = 100;         // reference pixels per world unit
    Vec2 pivot{0.5f, 0.5f};            // fraction of size from the lower-left corner
};

// A value handle to a picture: cheap to copy, empty when the resource was missing.
class Sprite {
public:
    Sprite() = default;
    explicit Sprite(std::shared_ptr<const SpriteImage> image) : image_(std::move(image)) {}
    // A sprite over any texture (text, generated shapes). `size` in reference pixels.
    static Sprite FromTexture(std::shared_ptr<Texture> texture, Vec2 size, float pixelsPerUnit = 100,
                              Vec2 pivot = {0.5f, 0.5f});

    bool empty() const { return !image_ || !image_->texture; }
    explicit operator bool() const { return !empty(); }
    const Texture* texture() const { return image_ ? image_->texture.get() : nullptr; }
    Vec2 size() const { return image_ ? image_->size : Vec2{}; }
    Vec2 worldSize() const {
        return image_ ? Vec2{image_->size.x / image_->pixelsPerUnit, image_->size.y / image_->pixelsPerUnit}
                      : Vec2{};
    }
    Vec2 pivot() const { return image_ ? image_->pivot : Vec2{0.5f, 0.5f}; }
    float pixelsPerUnit() const { return image_ ? image_->pixelsPerUnit : 100.0f; }
    const std::string& path() const;
    // Same picture (same store entry or texture).
    bool operator==(const Sprite& o) const { return image_ == o.image_; }

private:
    std::shared_ptr<const SpriteImage> image_;
};

}  // namespace eng
