#pragma once
#include <string_view>

#include "engine/animation/Animator.h"

// Parameter setters for an animator that may be missing: an object built without one (a rig
// without a controller, a bare test object) simply is not animated.
namespace eng::anim {

inline void SetBool(Animator* a, std::string_view name, bool value) {
    if (a) a->SetBool(name, value);
}
inline void SetInteger(Animator* a, std::string_view name, int value) {
    if (a) a->SetInteger(name, value);
}
inline void SetFloat(Animator* a, std::string_view name, float value) {
    if (a) a->SetFloat(name, value);
}

}  // namespace eng::anim
