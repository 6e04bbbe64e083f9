# Storage, network reachability and the advertising stand-in.
target_sources(cw_engine_platform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Network.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Storage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/AdsConfig.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/AdsFramePump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/AdsPreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/AdsRuntime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/BannerView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/InterstitialAd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/MobileAds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/RewardBasedVideoAd.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ads/UiAdPresenter.cpp
)
target_link_libraries(cw_engine_platform PUBLIC cw_engine_ui nlohmann_json::nlohmann_json)
