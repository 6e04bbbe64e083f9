/*
 * Turns the ads JSON into one shared configuration held in a static slot. Parse is strict and all
 * or nothing: it fills a local copy and hands it over only after every check has passed. Get runs
 * it on first use and falls back to the defaults, with empty identifiers, when the file cannot be
 * read or parsed. Set fills the same slot, so calling it before Get means the file is not read.
 */
#include "engine/platform/ads/AdsConfig.h"

#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace eng::ads {

using nlohmann::json;

bool AdsConfig::Parse(std::string_view text, AdsConfig& out, std::string& error) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {  // syntax, a number past a double, bad UTF-8
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
    if (!j.is_object()) {
        error = "must be an object";
        return false;
    }
    AdsConfig c;
    // Absent, not a string and empty all give the same message.
    auto id = [&](const char* key, std::string& field) {
        if (!j.contains(key) || !j[key].is_string() || j[key].get<std::string>().empty()) {
            error = std::string(key) + ": missing (a non-empty string)";
            return false;
        }
        field = j[key].get<std::string>();
        return true;
    };
    // Stops at the first bad identifier, so `error` names just that one.
    if (!id("appId", c.appId) || !id("bannerAdUnitId", c.bannerAdUnitId) ||
        !id("interstitialAdUnitId", c.interstitialAdUnitId) || !id("rewardedAdUnitId", c.rewardedAdUnitId))
        return false;
    // Refusing unknown keys makes a misspelt "standin" an error; otherwise its settings would be
    // ignored and the defaults used. "comment" may hold any value.
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k != "appId" && k != "bannerAdUnitId" && k != "interstitialAdUnitId" && k != "rewardedAdUnitId" &&
            k != "standIn" && k != "comment") {
            error = k + ": unknown field";
            return false;
        }
    }
    // Optional: without it the defaults stay, a load of 1 second and a video of 5.
    if (j.contains("standIn")) {
        const json& s = j["standIn"];
        if (!s.is_object()) {
            error = "standIn: must be an object";
            return false;
        }
        for (auto it = s.begin(); it != s.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            auto seconds = [&](float& field) {
                // Both ends are allowed: 0 and 600 pass, 600.5 does not. Whole numbers count as
                // numbers too.
                if (!v.is_number() || v.get<double>() < 0 || v.get<double>() > 600) {
                    error = "standIn." + k + ": must be a number of seconds from 0 to 600";
                    return false;
                }
                field = v.get<float>();
                return true;
            };
            if (k == "loadSeconds") {
                if (!seconds(c.loadSeconds)) return false;
            } else if (k == "rewardedVideoSeconds") {
                if (!seconds(c.rewardedVideoSeconds)) return false;
            } else if (k == "rewardType" && v.is_string()) {
                c.rewardType = v.get<std::string>();
            } else if (k == "rewardAmount" && v.is_number()) {
                c.rewardAmount = v.get<double>();
            } else {
                // A known key with the wrong kind of value also falls through to here:
                // "rewardType": 5 reports a wrong type, a misspelt key an unknown field.
                error = "standIn." + k +
                        (k == "rewardType" || k == "rewardAmount" ? ": wrong type" : ": unknown field");
                return false;
            }
        }
    }
    out = c;
    return true;
}

namespace {
std::optional<AdsConfig>& Slot() {
    static std::optional<AdsConfig> config;
    return config;
}
}  // namespace

const AdsConfig& AdsConfig::Get() {
    auto& slot = Slot();
    if (!slot) {
        const std::string path = ContentDir::File("ads/ads.json");
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        AdsConfig c;
        std::string error;
        // Set beforehand because the test below skips Parse when the file did not open, leaving
        // nobody else to give a reason.
        if (!in) error = "cannot read the file";
        if (!in || !Parse(text.str(), c, error)) {
            Log::Error("ads: " + path + ": " + error + "; ads will not load");
            c = AdsConfig{};
        }
        // Filled after a failure too, so the file is tried and the error logged once.
        slot = c;
    }
    return *slot;
}

void AdsConfig::Set(const AdsConfig& config) { Slot() = config; }

}  // namespace eng::ads
