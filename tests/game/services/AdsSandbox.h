#pragma once
// Test surroundings for the advertising and network components: a fresh ads stand-in with
// short loads and videos and no on-screen panels, a switchable network (both what the game
// checks and whether loads succeed), a private save directory that counts saves, and a
// silent audio device, and the log captured. Everything is put back on destruction.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/platform/Network.h"
#include "engine/platform/ads/AdsConfig.h"
#include "engine/platform/ads/AdsRuntime.h"
#include "engine/platform/ads/RewardBasedVideoAd.h"
#include "game/profile/SaveLoadSystem.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace adstest {

constexpr float kLoadSeconds = 1.0f;
constexpr float kVideoSeconds = 2.0f;

class AdsSandbox {
public:
    AdsSandbox() {
        SaveLoadSystem::SetDataDirectory(dir_.path());
        profile_test::CountSaves(&saves);
        previousDevice_ =
            eng::AudioDevice::Install(std::make_unique<eng::NullAudioDevice>([] { return 0.0; }));

        auto& rt = eng::ads::AdsRuntime::Get();
        rt.Reset();
        previousConfig_ = eng::ads::AdsConfig::Get();
        eng::ads::AdsConfig c;
        c.appId = "test-app";
        c.bannerAdUnitId = "test-banner";
        c.interstitialAdUnitId = "test-interstitial";
        c.rewardedAdUnitId = "test-rewarded";
        c.loadSeconds = kLoadSeconds;
        c.rewardedVideoSeconds = kVideoSeconds;
        eng::ads::AdsConfig::Set(c);
        previousReach_ = rt.SetReachability([this] { return online; });
        previousFactory_ =
            rt.SetPresenterFactory([](eng::Scene&) { return std::unique_ptr<eng::ads::AdPresenter>(); });
        previousInterfaces_ = eng::Network::SetInterfaceSource([this] {
            std::vector<eng::NetworkInterface> list;
            if (online) {
                eng::NetworkInterface wifi;
                wifi.name = "wlan0";
                wifi.up = wifi.running = true;
                wifi.family = eng::NetworkInterface::Family::IPv4;
                wifi.address = {192, 168, 1, 20};
                list.push_back(wifi);
            }
            return list;
        });
    }
    ~AdsSandbox() {
        auto& rt = eng::ads::AdsRuntime::Get();
        rt.Reset();
        rt.SetReachability(previousReach_);
        rt.SetPresenterFactory(previousFactory_);
        eng::Network::SetInterfaceSource(previousInterfaces_);
        eng::ads::AdsConfig::Set(previousConfig_);
        eng::AudioDevice::Install(std::move(previousDevice_));
        SaveLoadSystem::SetFileOps(SaveLoadSystem::DefaultFileOps());
    }
    AdsSandbox(const AdsSandbox&) = delete;
    AdsSandbox& operator=(const AdsSandbox&) = delete;

    // A new player again: the next profile to start finds no save.
    void ForgetSave() const {
        std::error_code ec;
        std::filesystem::remove(SaveLoadSystem::GetSavePath(), ec);
    }

    static eng::ads::AdsRuntime& runtime() { return eng::ads::AdsRuntime::Get(); }
    static eng::ads::RewardBasedVideoAd& video() { return eng::ads::RewardBasedVideoAd::Instance(); }
    static eng::ads::AdScreen::Panel panel() { return runtime().screen().panel; }

    // The network, for the game's check and for the ads' loads alike.
    bool online = true;
    int saves = 0;
    // Keeps the profile's "File not found." (no save yet) out of the output.
    eng::LogCapture log;

private:
    profile_test::TempDir dir_{"cw-ads"};
    std::unique_ptr<eng::AudioDevice> previousDevice_;
    eng::ads::AdsConfig previousConfig_;
    std::function<bool()> previousReach_;
    eng::ads::AdsRuntime::PresenterFactory previousFactory_;
    eng::Network::InterfaceSource previousInterfaces_;
};

}  // namespace adstest
