# Banner, interstitial and rewarded-video advertisements and the network check.
set(CW_AREA_SOURCES
  BannerManager.cpp
  InterstitialManager.cpp
  NetWorkManager.cpp
  RewardManager.cpp
)
