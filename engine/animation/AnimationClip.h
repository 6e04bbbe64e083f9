#pragma once
#include <string>
#include <vector>

namespace eng {

// What a track drives on its target object (a descendant of the animator's object, by path).
enum class AnimatedProperty {
    Position,         // local position x, y (z is left alone)
    Rotation,         // local rotation about z, degrees
    Scale,            // local scale x, y (z is left alone)
    Sprite,           // a sprite resource path, handed to the sprite setter
    Active,           // SetActive of the target
    ColliderEnabled,  // enabled switch of the target's first Collider2D
};

constexpr bool IsContinuous(AnimatedProperty p) {
    return p == AnimatedProperty::Position || p == AnimatedProperty::Rotation || p == AnimatedProperty::Scale;
}

// One key: continuous properties use v (rotation: v[0]); discrete ones use i (a bool, or an
// index into the controller's sprite paths).
struct AnimationKey {
    float time = 0;
    float v[2] = {0, 0};
    int i = 0;
};

struct AnimationTrack {
    int binding = 0;  // index into AnimatorController::bindings()
    AnimatedProperty property = AnimatedProperty::Position;
    bool linear = true;              // else step; discrete properties always step
    std::vector<AnimationKey> keys;  // sorted by time, at least one

    // The value at `time` (seconds into the clip). No allocation.
    AnimationKey Sample(float time) const;
};

// A clip: keyed tracks over `length` seconds, looping or holding its last key.
struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
};

}  // namespace eng
