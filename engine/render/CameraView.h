#pragma once
#include "engine/core/Math.h"

namespace eng {

// An orthographic view of the world onto the output: world y up, output y down.
struct CameraView {
    Vec2 center;                // world point at the middle of the output
    float pixelsPerUnit = 100;  // output pixels per world unit
    Vec2 output{1920, 1080};    // output size in pixels

    Vec2 WorldToScreen(Vec2 w) const {
        return {output.x * 0.5f + (w.x - center.x) * pixelsPerUnit,
                output.y * 0.5f - (w.y - center.y) * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 s) const {
        return {center.x + (s.x - output.x * 0.5f) / pixelsPerUnit,
                center.y - (s.y - output.y * 0.5f) / pixelsPerUnit};
    }
    // World rectangle seen by the view.
    Rect visibleWorld() const {
        float w = output.x / pixelsPerUnit, h = output.y / pixelsPerUnit;
        return {center.x - w * 0.5f, center.y - h * 0.5f, w, h};
    }
};

}  // namespace eng
