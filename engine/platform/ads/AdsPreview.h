#pragma once

namespace eng::ads {

// Registers named scenes that show the stand-in's ads over a plain backdrop, for screenshots
// and the sandbox window: "ads/banner", "ads/interstitial" and "ads/rewarded". The ads load
// with the configured delay, so take the picture a couple of seconds in.
void RegisterAdsPreviewScenes();

}  // namespace eng::ads
