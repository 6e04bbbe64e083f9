#pragma once
#include <string>

namespace eng::ads {

// The advertising SDK's entry point. Ads load only once it has been initialized with an
// application identifier; initializing again is harmless.
class MobileAds {
public:
    static void Initialize(const std::string& appId);
    static bool initialized() { return !appId_.empty(); }
    static const std::string& appId() { return appId_; }
    static void Reset() { appId_.clear(); }

private:
    static inline std::string appId_;
};

}  // namespace eng::ads
