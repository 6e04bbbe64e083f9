#include "engine/platform/AppOptions.h"

#include <charconv>

namespace eng {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

}  // namespace

AppOptions& AppOptions::Current() {
    static AppOptions options;
    return options;
}

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--windowed") {
            out.windowMode = AppOptions::WindowMode::kWindowed;
        } else if (a == "--fullscreen") {
            out.windowMode = AppOptions::WindowMode::kFullscreen;
        } else if (a == "--seed") {
            std::uint64_t seed = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, seed)) {
                error = "--seed wants a whole number, not \"" + v + "\"";
                return false;
            }
            out.seed = seed;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            if (v.empty()) {
                error = "--data-dir wants a directory";
                return false;
            }
            out.dataDir = v;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.frames) || out.frames < 0) {
                error = "--frames wants a whole number, not \"" + v + "\"";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) ||
                !ParseNumber(v.substr(x + 1), h) || w < 160 || h < 90) {
                error = "--size wants WIDTHxHEIGHT (at least 160x90), not \"" + v + "\"";
                return false;
            }
            out.width = w, out.height = h;
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace eng
