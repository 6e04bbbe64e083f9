/*
 * Draws one named scene headless into a picture file, or lists the scenes there are. The scene
 * names are registered first, as both the list and the check of --scene read them. The request is
 * then checked in full, including the output target, before any save directory is chosen. The
 * scene runs either on the given data directory or on a temporary one, which is removed again
 * whether or not the picture succeeded.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/HeadlessRun.h"
#include "apps/castlewatch/NamedSceneSetup.h"
#include "engine/core/SafeFile.h"
#include "engine/platform/NamedScenes.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Storage.h"
#include "game/profile/SaveLoadSystem.h"

int RunScreenshotCommand(const ParsedArgs& args) {
    const Verb& verb = FindVerb("screenshot");
    RegisterNamedScenes();
    if (!args.positional.empty()) return UsageError(verb, "unexpected \"" + args.positional[0] + "\"");
    if (args.Has("--list")) {
        for (const auto& [name, description] : eng::NamedScenes::List())
            std::printf("%-12s %s\n", name.c_str(), description.c_str());
        return kExitOk;
    }
    eng::ScreenshotRequest req;
    req.scene = args.Get("--scene").value_or("");
    req.file = args.Get("--out").value_or("");
    if (auto v = args.Get("--seconds")) {
        double s = 0;
        if (!ParseNumber(*v, s) || s < 0 || s > 3600)
            return UsageError(verb, "--seconds wants a number of seconds from 0 to 3600, not \"" + *v + "\"");
        req.seconds = static_cast<float>(s);
    }
    if (auto v = args.Get("--size")) {
        int w = 0, h = 0;
        char tail = 0;
        // The extra %c is there to catch trailing text: "1280x720" fills two fields and passes,
        // "1280x720p" fills three and is refused. Each side has to be from 16 to 8192.
        if (std::sscanf(v->c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 ||
            h > 8192)
            return UsageError(verb, "--size wants WIDTHxHEIGHT, not \"" + *v + "\"");
        req.width = w, req.height = h;
    }
    if (auto v = args.Get("--seed")) {
        long long seed = 0;
        if (!ParseWhole(*v, seed) || seed < 0) return UsageError(verb, "--seed wants a whole number");
        req.seed = static_cast<std::uint64_t>(seed);
    }
    // An option left out and one given an empty value both end up as an empty string, so both are
    // refused here.
    if (req.scene.empty()) return UsageError(verb, "--scene is missing");
    if (req.file.empty()) return UsageError(verb, "--out is missing");
    if (!eng::NamedScenes::Has(req.scene)) {
        std::string names;
        for (const auto& [name, d] : eng::NamedScenes::List()) names += " " + name;
        return UsageError(verb, "no scene named \"" + req.scene + "\"; scenes:" + names);
    }
    std::string error;
    if (eng::SafeFile::Target(req.file, error).empty()) {
        std::fprintf(stderr, "castlewatch screenshot: cannot write %s\n", error.c_str());
        return kExitFailure;
    }
    UseHeadlessDrivers();  // a picture has no sound
    // The screens show the save in --data-dir, or a new player's from a directory of its own
    // (the loading screen writes a save when there is none).
    std::string scratch;
    if (auto dir = args.Get("--data-dir")) {
        std::string path;
        if (!eng::Storage::Resolve(*dir, path, error)) {
            std::fprintf(stderr, "castlewatch screenshot: %s\n", error.c_str());
            return kExitFailure;
        }
        SaveLoadSystem::SetDataDirectory(path);
    } else {
        scratch = eng::SafeFile::MakeTemporaryDirectory("castlewatch-shot", error);
        if (scratch.empty()) {
            std::fprintf(stderr, "castlewatch screenshot: %s\n", error.c_str());
            return kExitFailure;
        }
        SaveLoadSystem::SetDataDirectory(scratch, SaveLoadSystem::Keep::Throwaway);
    }
    // The result is only looked at after the clean-up, so a failed picture doesn't leave the
    // temporary directory behind.
    const bool taken = eng::TakeScreenshot(req, error);
    // Has to come before the removal, while the directory that saves go to still exists.
    SaveLoadSystem::FlushSaves();
    if (!scratch.empty()) {
        std::error_code ec;
        // Uses the overload with an error code, so a directory that can't be removed neither
        // throws nor changes the exit code.
        std::filesystem::remove_all(scratch, ec);
    }
    if (!taken) {
        std::fprintf(stderr, "castlewatch screenshot: %s\n", error.c_str());
        return kExitFailure;
    }
    return kExitOk;
}
