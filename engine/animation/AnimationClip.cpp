/*
 * Samples one keyed track at a given time by binary search, blending neighbouring keys only where
 * the track is linear and its property continuous.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace eng {

AnimationKey AnimationTrack::Sample(float time) const {
    // First key after `time`.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const AnimationKey& k) { return t < k.time; });
    // Before the first key its value holds; returning here also keeps `it - 1` valid.
    if (it == keys.begin()) return keys.front();
    const AnimationKey& a = *(it - 1);
    if (it == keys.end() || !linear || !IsContinuous(property)) return a;
    const AnimationKey& b = *it;
    const float span = b.time - a.time;
    const float w = span > 0 ? (time - a.time) / span : 1.0f;
    AnimationKey out = a;
    out.time = time;
    out.v[0] = a.v[0] + (b.v[0] - a.v[0]) * w;
    out.v[1] = a.v[1] + (b.v[1] - a.v[1]) * w;
    return out;
}

}  // namespace eng
