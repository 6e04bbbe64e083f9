#include "engine/platform/Storage.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/AppOptions.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::optional<std::string>& Current() {
    static std::optional<std::string> path;
    return path;
}

std::string WithoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

bool UsableDirectory(const std::string& dir, std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        error = "cannot create the data directory " + dir + (ec ? ": " + ec.message() : ": something else is in the way");
        return false;
    }
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "the data directory " + dir + " is not writable";
        return false;
    }
    return true;
}
}  // namespace

bool Storage::PrefPath(std::string& path, std::string& error) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '/') {
        if (xdg[0] != '\0') Log::Warning(std::string("storage: ignoring relative XDG_DATA_HOME=") + xdg);
        unsetenv("XDG_DATA_HOME");
    }
    char* pref = SDL_GetPrefPath("", kAppName);
    if (!pref) {
        error = std::string("no private data directory: ") + SDL_GetError() + " (use --data-dir DIR)";
        return false;
    }
    path = WithoutTrailingSlash(pref);
    SDL_free(pref);
    return UsableDirectory(path, error);
}

bool Storage::Resolve(const std::string& overrideDir, std::string& path, std::string& error) {
    if (overrideDir.empty()) return PrefPath(path, error);
    std::error_code ec;
    fs::path abs = fs::absolute(overrideDir, ec);
    if (ec) {
        error = "bad data directory " + overrideDir + ": " + ec.message();
        return false;
    }
    path = WithoutTrailingSlash(abs.lexically_normal().string());
    return UsableDirectory(path, error);
}

bool Storage::Use(const std::string& overrideDir, std::string& error) {
    std::string path;
    if (!Resolve(overrideDir, path, error)) return false;
    Current() = path;
    return true;
}

const std::string& Storage::dataPath() {
    auto& cur = Current();
    if (!cur) {
        std::string error;
        if (!Use(AppOptions::Current().dataDir, error)) {
            Log::Error("storage: " + error + "; using the current directory");
            cur = ".";
        }
    }
    return *cur;
}

bool Storage::FileExists(std::string_view path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

void Storage::Reset() { Current().reset(); }

}  // namespace eng
