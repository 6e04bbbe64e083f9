/*
 * Shifts each background layer by the camera's horizontal movement since the last frame, scaled by
 * the layer's depth. Start records the first camera position and the scales that Update then
 * relies on.
 */
#include "game/knight/ParallaxController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

void ParallaxController::Awake() {
    // The scene may hand the camera in itself; otherwise the main one.
    if (!cam)
        if (eng::Camera* c = eng::Camera::main()) cam = &c->transform();
}

void ParallaxController::Start() {
    if (!cam)
        if (eng::Camera* c = eng::Camera::main()) cam = &c->transform();
    if (cam) previousCamPos = cam->position();
    parallaxScales.assign(backgrounds.size(), 0.0f);
    for (std::size_t i = 0; i < backgrounds.size(); ++i)
        if (backgrounds[i]) parallaxScales[i] = -backgrounds[i]->position().z;
}

void ParallaxController::Update() {
    if (!cam) return;
    const eng::Vec3 camPos = cam->position();
    float fraction = smoothing * eng::Time::deltaTime();
    // Capped at 1 so that a long frame can't carry a layer past its goal.
    if (fraction > 1) fraction = 1;
    if (fraction < 0) fraction = 0;
    const std::size_t n =
        backgrounds.size() < parallaxScales.size() ? backgrounds.size() : parallaxScales.size();
    for (std::size_t i = 0; i < n; ++i) {
        eng::Transform* layer = backgrounds[i];
        if (!layer) continue;
        const eng::Vec3 p = layer->position();
        // Example: a layer at z = 0.5 has scale -0.5. If the camera moves 2 to the right, the goal
        // lies 1 to the right, and a fraction of 0.02 moves the layer 0.02 this frame.
        const float goalX = p.x + (previousCamPos.x - camPos.x) * parallaxScales[i];
        layer->SetPosition({p.x + (goalX - p.x) * fraction, p.y, p.z});
    }
    previousCamPos = camPos;
}
