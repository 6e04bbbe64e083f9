// The ads stand-in's settings (content/ads/ads.json).
#include "engine/platform/ads/AdsConfig.h"
#include "fuzz/content/FuzzContentCommon.h"

// Feeds arbitrary bytes to the ads settings parser as text and traps if a refusal leaves the error
// string empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::ads::AdsConfig config;
    std::string error;
    const bool ok = eng::ads::AdsConfig::Parse(AsText(data, size), config, error);
    Check(ok, !error.empty());
    return 0;
}
