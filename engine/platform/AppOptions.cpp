/*
 * Turns the desktop game's command line into AppOptions through one constant table, where each
 * entry pairs an option's name and help with a function that checks the value and stores it.
 * ParseAppOptions splits the arguments into names and values and hands each to its entry, while
 * ApplyAppOption does the same for a single pair that is already split. Failures travel back as
 * false, with the reason in the caller's error string. The table never changes; the shared state
 * is the one AppOptions object that Current() hands out.
 */
#include "engine/platform/AppOptions.h"

#include <charconv>
#include <string_view>

namespace eng {
namespace {

// Succeeds only when from_chars consumes the whole text, so "12x", " 12" and "+12" fail, as does a
// number too large for T. A minus sign is accepted only when T is signed.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// Always returns false, so a failing check can set the reason and leave in one return statement.
bool Bad(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

// The lambdas capture nothing, which lets them convert to the plain function pointer in
// AppOptionSpec.
constexpr AppOptionSpec kSpecs[] = {
    {"--windowed", "", "play in a window",
     [](AppOptions& o, const std::string&, std::string&) {
         o.windowMode = AppOptions::WindowMode::kWindowed;
         return true;
     }},
    {"--fullscreen", "", "play full screen",
     [](AppOptions& o, const std::string&, std::string&) {
         o.windowMode = AppOptions::WindowMode::kFullscreen;
         return true;
     }},
    {"--seed", "N", "seed of the game's random numbers",
     [](AppOptions& o, const std::string& v, std::string& error) {
         // Parsed into a local first, so a bad value leaves o.seed as it was.
         std::uint64_t seed = 0;
         if (!ParseNumber(v, seed)) return Bad(error, "--seed wants a whole number, not \"" + v + "\"");
         o.seed = seed;
         return true;
     }},
    {"--data-dir", "DIR", "where the save and the key settings live",
     [](AppOptions& o, const std::string& v, std::string& error) {
         if (v.empty()) return Bad(error, "--data-dir wants a directory");
         o.dataDir = v;
         return true;
     }},
    {"--content-dir", "DIR", "read the game's content (art, sounds, levels) from DIR",
     [](AppOptions& o, const std::string& v, std::string& error) {
         if (v.empty()) return Bad(error, "--content-dir wants a directory");
         o.contentDir = v;
         return true;
     }},
    {"--scene", "NAME", "for developers: start at a named scene, not the loading screen (screenshot --list)",
     [](AppOptions& o, const std::string& v, std::string& error) {
         if (v.empty()) return Bad(error, "--scene wants a scene name");
         o.scene = v;
         return true;
     }},
    // The window cannot be made smaller than its minimum, so a smaller size would be a lie.
    {"--size", "WxH", "window size (at least 320x180)",
     [](AppOptions& o, const std::string& v, std::string& error) {
         const auto x = v.find('x');
         int w = 0, h = 0;
         // The missing 'x' is tested first, because the substr calls rely on a real position.
         // "1280x720" splits at 4 into 1280 and 720; "640x480x2" fails since "480x2" is not wholly
         // a number.
         if (x == std::string::npos || !ParseNumber(std::string_view(v).substr(0, x), w) ||
             !ParseNumber(std::string_view(v).substr(x + 1), h) || w < kMinWindowWidth ||
             h < kMinWindowHeight || w > 16384 || h > 16384)
             return Bad(error, "--size wants WIDTHxHEIGHT (at least 320x180, the window's smallest), not \"" +
                                   v + "\"");
         o.width = w, o.height = h;
         o.sizeGiven = true;
         return true;
     }},
    {"--ads", "", "show the ads stand-in (banner, interstitial, videos), as the settings can",
     [](AppOptions& o, const std::string&, std::string&) {
         o.ads = true;
         return true;
     }},
    {"--frames", "N", "quit after N frames",
     [](AppOptions& o, const std::string& v, std::string& error) {
         // 0 would be taken as "not given" and run until the window is closed.
         if (!ParseNumber(v, o.frames) || o.frames < 1)
             return Bad(error, "--frames wants a whole number from 1, not \"" + v + "\"");
         return true;
     }},
};

}  // namespace

AppOptions& AppOptions::Current() {
    // Built on the first call and then shared, so changes made through the reference are seen by
    // every later caller.
    static AppOptions options;
    return options;
}

std::span<const AppOptionSpec> AppOptionSpecs() { return kSpecs; }

// A value passed along with a flag is ignored here, whereas ParseAppOptions refuses it.
bool ApplyAppOption(const std::string& name, const std::string& value, AppOptions& out, std::string& error) {
    for (const AppOptionSpec& s : kSpecs)
        if (name == s.name) return s.apply(out, value, error);
    return Bad(error, "unknown option \"" + name + "\"");
}

// Options are applied as they are read: a repeated one overwrites the earlier value, and after a
// failure those already applied stay in out. The first element is treated as an option, so args
// must not include the program's name.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto eq = a.find('=');
        // Without '=' eq is npos and substr gives the whole argument. Only the first '=' splits,
        // so "--data-dir=a=b" yields the value "a=b".
        const std::string name = a.substr(0, eq);
        const AppOptionSpec* option = nullptr;
        for (const AppOptionSpec& s : kSpecs)
            if (name == s.name) option = &s;
        if (!option) return Bad(error, "unknown option \"" + name + "\"");
        std::string value;
        if (option->value[0] == '\0') {
            if (eq != std::string::npos) return Bad(error, name + " takes no value");
        } else if (eq != std::string::npos) {
            value = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // Advancing i here keeps the loop from reading the value as an option of its own.
            value = args[++i];
        } else {
            return Bad(error, name + " needs a value");
        }
        if (!option->apply(out, value, error)) return false;
    }
    return true;
}

}  // namespace eng
