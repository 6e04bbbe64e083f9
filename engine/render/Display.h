#pragma once
#include "engine/core/Math.h"

namespace eng {

// The 16:9 view the game draws into, as the platform last set it up. UI code scales by
// uiScale(); input code maps window points to view pixels with WindowToView.
class Display {
public:
    static constexpr float kReferenceWidth = 1920;
    static constexpr float kReferenceHeight = 1080;

    // View size in output pixels (1920 x 1080 until a platform sets it).
    static int width() { return width_; }
    static int height() { return height_; }
    // Output pixels per reference pixel; the art is rasterized at this scale.
    static float uiScale() { return height_ / kReferenceHeight; }

    // Platform side: the view's size, where it sits in the window's drawable (letterbox
    // offset, pixels) and drawable pixels per window point (high-DPI ratio).
    static void SetView(int w, int h, Vec2 offsetInDrawable = {}, float pixelsPerPoint = 1);
    // A window point (as in mouse events) to view pixels, origin top-left; outside the
    // letterboxed view the result lies outside 0..width/height.
    static Vec2 WindowToView(Vec2 windowPoint) {
        return {windowPoint.x * pixelsPerPoint_ - offset_.x, windowPoint.y * pixelsPerPoint_ - offset_.y};
    }
    // View pixels to reference pixels (1920 x 1080 space).
    static Vec2 ViewToReference(Vec2 p) { return {p.x / uiScale(), p.y / uiScale()}; }

private:
    static inline int width_ = 1920, height_ = 1080;
    static inline Vec2 offset_{};
    static inline float pixelsPerPoint_ = 1;
};

inline void Display::SetView(int w, int h, Vec2 offsetInDrawable, float pixelsPerPoint) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
    offset_ = offsetInDrawable;
    pixelsPerPoint_ = pixelsPerPoint > 0 ? pixelsPerPoint : 1;
}

}  // namespace eng
