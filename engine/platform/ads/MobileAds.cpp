/*
 * Stores the application identifier, which counts as initialized once it is non-empty, and
 * attaches the runtime to the active scene.
 */
#include "engine/platform/ads/MobileAds.h"

#include "engine/core/Log.h"
#include "engine/platform/ads/AdsRuntime.h"

namespace eng::ads {

void MobileAds::Initialize(const std::string& appId) {
    if (appId.empty()) {
        Log::Error("ads: Initialize needs an application identifier");
        // An identifier set earlier stays in force.
        return;
    }
    appId_ = appId;
    AdsRuntime::Get().AttachToActiveScene();
}

}  // namespace eng::ads
