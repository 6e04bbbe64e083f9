/*
 * Makes a presenter for its scene, registers as the runtime's current pump and ticks the runtime
 * at the end of each frame.
 */
#include "engine/platform/ads/AdsFramePump.h"

#include "engine/platform/ads/AdsRuntime.h"
#include "engine/time/Time.h"

namespace eng::ads {

AdsFramePump::AdsFramePump(Scene& scene) : scene_(scene) {
    auto& rt = AdsRuntime::Get();
    if (rt.factory_) presenter_ = rt.factory_(scene);
    rt.pump_ = this;
}

AdsFramePump::~AdsFramePump() {
    auto& rt = AdsRuntime::Get();
    // A pump made later may hold the slot by now, and clearing it would stop that pump's ticks.
    if (rt.pump_ == this) rt.pump_ = nullptr;
}

void AdsFramePump::EndFrame() {
    auto& rt = AdsRuntime::Get();
    if (rt.pump_ == this) rt.Tick(Time::unscaledDeltaTime());
}

}  // namespace eng::ads
