#include <charconv>
#include <cstdio>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "engine/audio/SoundBank.h"
#include "apps/castlewatch/NamedSceneSetup.h"
#include "engine/platform/NamedScenes.h"
#include "engine/platform/Screenshot.h"

namespace {

constexpr const char* kUsage =
    "usage: castlewatch screenshot --scene NAME --out FILE.png [--seconds S] [--size WxH] [--seed N]\n"
    "       castlewatch screenshot --list\n";

int Fail(const std::string& message) {
    std::fprintf(stderr, "castlewatch screenshot: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int RunScreenshotCommand(const Args& args) {
    RegisterNamedScenes();
    eng::ScreenshotRequest req;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--list") {
            for (const auto& [name, description] : eng::NamedScenes::List())
                std::printf("%-12s %s\n", name.c_str(), description.c_str());
            return 0;
        }
        if (i + 1 >= args.size())
            return Fail(a == "--scene" || a == "--out" || a == "--seconds" || a == "--size" || a == "--seed"
                            ? a + " needs a value"
                            : "unknown option \"" + a + "\"");
        const std::string& v = args[++i];
        if (a == "--scene") {
            req.scene = v;
        } else if (a == "--out") {
            req.file = v;
        } else if (a == "--seconds") {
            char* end = nullptr;
            req.seconds = std::strtof(v.c_str(), &end);
            if (end == v.c_str() || *end || req.seconds < 0 || req.seconds > 3600)
                return Fail("--seconds wants a number of seconds from 0 to 3600, not \"" + v + "\"");
        } else if (a == "--size") {
            int w = 0, h = 0;
            if (std::sscanf(v.c_str(), "%dx%d", &w, &h) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
                return Fail("--size wants WIDTHxHEIGHT, not \"" + v + "\"");
            req.width = w, req.height = h;
        } else if (a == "--seed") {
            auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), req.seed);
            if (ec != std::errc() || p != v.data() + v.size()) return Fail("--seed wants a whole number");
        } else {
            return Fail("unknown option \"" + a + "\"");
        }
    }
    if (req.scene.empty()) return Fail("--scene is missing");
    if (req.file.empty()) return Fail("--out is missing");
    if (!eng::NamedScenes::Has(req.scene)) {
        std::string names;
        for (const auto& [name, d] : eng::NamedScenes::List()) names += " " + name;
        return Fail("no scene named \"" + req.scene + "\"; scenes:" + names);
    }
    eng::SoundBank::SkipSynthesis();  // a picture has no sound
    std::string error;
    if (!eng::TakeScreenshot(req, error)) {
        std::fprintf(stderr, "castlewatch screenshot: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
