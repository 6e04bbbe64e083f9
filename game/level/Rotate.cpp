#include "game/level/Rotate.h"

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

void Rotate::Update() {
    eng::Transform& t = transform();
    // Rebuilt from the angle rather than multiplied on, so hours of spinning cannot drift
    // the quaternion off unit length.
    const float degrees =
        t.localRotation().EulerZ() + rotateSpeed * kDegreesPerSpeed * eng::Time::deltaTime();
    t.SetLocalRotation(eng::Quat::Euler(0, 0, degrees));
}
