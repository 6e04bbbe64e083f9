/*
 * Names the data, config and cache directories from the dataDir option, the XDG variables and
 * HOME, and keeps each answer in a static until Reset. The data directory is created and checked
 * while it is being resolved; the other two are only named, and MakeConfigDir creates the config
 * one for writers. An optional without a value means not worked out yet, while an empty config or
 * cache string means no place could be named. Once an answer is kept, a change of option or
 * environment has no effect on it before Reset.
 */
#include "engine/platform/Storage.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/platform/AppOptions.h"

namespace eng {

namespace fs = std::filesystem;

namespace {
std::optional<std::string>& Current() {
    static std::optional<std::string> path;
    return path;
}
std::optional<std::string>& ConfigCurrent() {
    static std::optional<std::string> path;
    return path;
}
std::optional<std::string>& CacheCurrent() {
    static std::optional<std::string> path;
    return path;
}

// The size test keeps the root: "/" stays "/", while "/a//" becomes "/a".
std::string WithoutTrailingSlash(std::string p) {
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

bool UsableDirectory(const std::string& dir, std::string& error) {
    // Private, like the pref path: the save and the settings are the player's own.
    std::string why;
    if (!SafeFile::MakeDirectories(dir, 0700, why)) {
        error = "cannot create the data directory " + dir + ": " + why;
        return false;
    }
    // Both rights are needed: write to add entries, search to reach the files inside.
    if (access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "the data directory " + dir + " is not writable";
        return false;
    }
    return true;
}
}  // namespace

// The same place SDL's pref path names on Linux ($XDG_DATA_HOME/Castlewatch, else
// ~/.local/share/Castlewatch, each missing level made private), worked out here so the save
// tools need no display library.
bool Storage::PrefPath(std::string& path, std::string& error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty value lands here too, since its first character is the terminator; it is dropped
    // without a warning.
    if (xdg && xdg[0] != '/') {
        if (xdg[0] != '\0') Log::Warning(std::string("storage: ignoring relative XDG_DATA_HOME=") + xdg);
        // This changes the environment of the whole process, so a second call finds the variable
        // unset and does not warn again.
        unsetenv("XDG_DATA_HOME");
        xdg = nullptr;
    }
    std::string base;
    if (xdg) {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && home[0] != '\0') {
        base = std::string(home) + "/.local/share";
    } else {
        error = "no private data directory: neither XDG_DATA_HOME nor HOME is set (use --data-dir DIR)";
        return false;
    }
    path = WithoutTrailingSlash(base + "/" + kAppName);
    // Makes one level per round, parents first. For /home/u/.local the levels are /home, /home/u
    // and /home/u/.local; the search starts at 1 to skip the root slash, and the round where find
    // gives npos takes the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string level = path.substr(0, slash);
        // An existing level is the normal case. EEXIST also comes back for a plain file of that
        // name, and then mkdir of the next level fails.
        if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create the data directory " + level + ": " + std::strerror(errno) +
                    " (use --data-dir DIR)";
            return false;
        }
        if (slash == std::string::npos) break;
    }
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
    // Run in /game, "saves/../data/" becomes /game/data. Being absolute, the path survives a later
    // change of working directory; the ".." is removed as text, without following links.
    path = WithoutTrailingSlash(abs.lexically_normal().string());
    return UsableDirectory(path, error);
}

bool Storage::Use(const std::string& overrideDir, std::string& error) {
    std::string path;
    // Resolving into a local keeps the directory in use unchanged when this fails.
    if (!Resolve(overrideDir, path, error)) return false;
    Current() = path;
    return true;
}

const std::string& Storage::dataPath() {
    auto& cur = Current();
    if (!cur) {
        std::string error;
        // On success Use fills the very optional that `cur` refers to. On failure it stays empty,
        // and storing "." below keeps later calls from trying and logging again.
        if (!Use(AppOptions::Current().dataDir, error)) {
            Log::Error("storage: " + error + "; using the current directory");
            cur = ".";
        }
    }
    return *cur;
}

namespace {
// $VAR/castlewatch, else ~/<fallback>/castlewatch; a relative $VAR is ignored as the XDG rules
// say. With --data-dir, `inData` inside it ("" for the directory itself).
std::string UserDir(const char* var, const char* fallback, const char* inData) {
    const std::string& given = AppOptions::Current().dataDir;
    if (!given.empty()) {
        std::error_code ec;
        // Shaped the same way as in Resolve, so the same option gives the same text for the data
        // and config directories.
        std::string dir = WithoutTrailingSlash(fs::absolute(given, ec).lexically_normal().string());
        if (ec) return {};
        // For a data directory /tmp/t, "" gives /tmp/t and "cache" gives /tmp/t/cache.
        return inData[0] ? dir + "/" + inData : dir;
    }
    const char* xdg = std::getenv(var);
    if (xdg && xdg[0] == '/') return WithoutTrailingSlash(std::string(xdg) + "/castlewatch");
    const char* home = std::getenv("HOME");
    if (!home || home[0] == '\0') return {};
    return WithoutTrailingSlash(std::string(home) + "/" + fallback + "/castlewatch");
}
}  // namespace

const std::string& Storage::configPath() {
    auto& cur = ConfigCurrent();
    // An empty result is stored as well, so the lookup is not repeated.
    if (!cur) cur = UserDir("XDG_CONFIG_HOME", ".config", "");
    return *cur;
}

std::string Storage::ConfigFile(std::string_view name) {
    const std::string& dir = configPath();
    // Without the empty test, "settings.json" would turn into "/settings.json" at the filesystem
    // root.
    return dir.empty() ? std::string() : dir + "/" + std::string(name);
}

bool Storage::MakeConfigDir(std::string& error) {
    const std::string& dir = configPath();
    if (dir.empty()) {
        error = "no settings folder: neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    // Walks the levels as PrefPath does, each new one private to the user.
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string level = dir.substr(0, slash);
        if (mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) {
            error = "cannot create the settings folder " + level + ": " + std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) break;
    }
    return UsableDirectory(dir, error);
}

const std::string& Storage::cachePath() {
    auto& cur = CacheCurrent();
    if (!cur) cur = UserDir("XDG_CACHE_HOME", ".cache", "cache");
    return *cur;
}

std::string Storage::AudioCachePath() {
    const std::string& cache = cachePath();
    if (cache.empty()) return dataPath() + "/cache/audio";
    const std::string path = cache + "/audio";
    const fs::path old = fs::path(dataPath()) / "cache" / "audio";
    std::error_code ec;
    // With a data directory /tmp/t both paths are /tmp/t/cache/audio, and the comparison keeps the
    // cache in use from being deleted. The check runs on every call, but finds nothing once the
    // old folder is gone.
    if (fs::path(path).lexically_normal() != old.lexically_normal() && fs::is_directory(old, ec)) {
        fs::remove_all(old, ec);
        fs::remove(old.parent_path(), ec);  // only if empty
    }
    return path;
}

bool Storage::FileExists(std::string_view path) {
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined counts as no file.
    return !path.empty() && fs::is_regular_file(fs::path(path), ec);
}

void Storage::Reset() {
    // References returned earlier by dataPath, configPath and cachePath point into these optionals
    // and must not be used after this.
    Current().reset();
    ConfigCurrent().reset();
    CacheCurrent().reset();
}

}  // namespace eng
