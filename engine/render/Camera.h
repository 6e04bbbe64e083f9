#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/CameraView.h"

namespace eng {

struct DrawList;

// An orthographic camera looking along +z at its object's x and y. The main camera is the
// first active one tagged "MainCamera" (else the first active one) of the running scene.
class Camera : public Component {
public:
    Camera() = default;
    ~Camera() override;

    // Half the view's height in world units. At 5.4, one world unit is 100 reference pixels,
    // so art drawn at 100 pixels per unit shows at its rasterized size.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s) { orthographicSize_ = s > 0.001f ? s : 0.001f; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }

    static Camera* main();

    // The view onto an output of the given size (the Display's view by default).
    CameraView View(Vec2 output) const;
    CameraView View() const;
    // World point to view pixels (origin top-left, y down) and back; z is ignored / kept 0.
    Vec2 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;

    void Awake() override;

private:
    float orthographicSize_ = 5.4f;
    Color background_{0.45f, 0.70f, 0.90f, 1};
    std::shared_ptr<DrawList> list_;
};

}  // namespace eng
