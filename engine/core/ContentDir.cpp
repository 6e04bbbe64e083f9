/*
 * Builds a short list of candidate content directories, tests them in order and keeps the chosen
 * one for the whole process. ThisProcess fills a Search from the environment, the running
 * program's path and the build's macros; Find checks the resulting places without touching shared
 * state. Locate stores a success through Use, while Path runs the same search on demand with no
 * required entries. Path and Use share one string behind one lock, and an empty string means
 * nothing is chosen yet.
 */
#include "engine/core/ContentDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace eng {
namespace {

namespace fs = std::filesystem;

// Set by the build for this file alone; an empty string leaves the source tree out.
#ifndef CW_SOURCE_CONTENT_DIR
#define CW_SOURCE_CONTENT_DIR ""
#endif
#ifndef CW_BUILD_TREE
#define CW_BUILD_TREE ""
#endif
#ifndef CW_INSTALLED_CONTENT
#define CW_INSTALLED_CONTENT ""
#endif

struct Place {
    std::string dir;
    std::string origin;
};

// Compares whole path elements after resolving symlinks, so /a/build2/game is not inside /a/build:
// the mismatch comes at build against build2, before the tree's end. A path that cannot be
// resolved counts as outside.
bool IsInside(const std::string& path, const std::string& tree) {
    if (path.empty() || tree.empty()) return false;
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path t = fs::weakly_canonical(tree, ec);
    if (ec) return false;
    auto [tEnd, pEnd] = std::mismatch(t.begin(), t.end(), p.begin(), p.end());
    // A trailing separator leaves an empty last element on the tree's side.
    return tEnd == t.end() || (std::next(tEnd) == t.end() && tEnd->empty());
}

// Pins a relative name to the working directory of the moment, so a later change of directory does
// not move it; on failure the name is kept as given.
std::string Absolute(const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    return ec ? dir : p.lexically_normal().string();
}

std::vector<Place> PlacesToLook(const ContentDir::Search& s) {
    if (!s.given.empty()) return {{Absolute(s.given), "--content-dir"}};
    if (!s.fromEnv.empty()) return {{Absolute(s.fromEnv), "CW_CONTENT_DIR"}};
    std::vector<Place> places;
    if (!s.executable.empty() && !s.installed.empty()) {
        // With /opt/game/bin/cw and ../share this gives /opt/game/share; the .. is folded as text,
        // without asking the file system.
        const fs::path installed = fs::path(s.executable).parent_path() / s.installed;
        places.push_back({installed.lexically_normal().string(), "installed with the program"});
    }
    if (!s.sourceTree.empty() && IsInside(s.executable, s.buildTree))
        places.push_back({s.sourceTree, "the source tree of this build"});
    return places;
}

// Keeps the message short: with eight entries missing, six are named and " and 2 more" follows.
std::string Describe(const std::vector<std::string>& missing) {
    constexpr std::size_t kShown = 6;
    std::string out = "incomplete, lacks ";
    for (std::size_t i = 0; i < missing.size() && i < kShown; ++i) out += (i ? ", " : "") + missing[i];
    if (missing.size() > kShown) out += " and " + std::to_string(missing.size() - kShown) + " more";
    return out;
}

// Reads Linux's link to the running program. Where that fails, the empty result rules out both the
// installed place and the source tree, leaving only a directory the user named.
std::string ExecutablePath() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.string();
}

std::string& Current() {
    static std::string dir;
    return dir;
}

// Loaders on worker threads may ask first; the choice is made once, under the lock.
std::mutex& CurrentLock() {
    static std::mutex lock;
    return lock;
}

}  // namespace

std::vector<std::string> ContentDir::Missing(const std::string& dir,
                                             const std::vector<std::string>& required) {
    std::vector<std::string> missing;
    for (const std::string& entry : required) {
        std::error_code ec;
        const fs::path p = fs::path(dir) / entry;
        // The error_code overloads do not throw for an absent entry; both type tests give false
        // and it is reported missing.
        const bool there = fs::is_directory(p, ec) ? !fs::is_empty(p, ec) : fs::is_regular_file(p, ec);
        if (!there) missing.push_back(entry);
    }
    return missing;
}

ContentDir::Found ContentDir::Find(const Search& search) {
    Found found;
    const std::vector<Place> places = PlacesToLook(search);
    std::string looked;
    for (const Place& place : places) {
        std::error_code ec;
        std::string problem;
        if (!fs::is_directory(place.dir, ec)) {
            problem = fs::exists(place.dir, ec) ? "not a directory" : "not there";
        } else if (auto missing = Missing(place.dir, search.required); !missing.empty()) {
            problem = Describe(missing);
        } else {
            found.ok = true;
            found.dir = place.dir;
            return found;
        }
        looked += "\n  " + place.dir + " (" + place.origin + "): " + problem;
    }
    // A failure still carries a directory, because Path takes dir without looking at ok.
    found.dir = places.empty() ? std::string() : places.front().dir;
    found.error = "no complete game content found; looked in:" + (looked.empty() ? "\n  (nowhere)" : looked) +
                  "\nReinstall the game, or name the content directory with --content-dir DIR"
                  " (or CW_CONTENT_DIR).";
    return found;
}

static ContentDir::Search ThisProcess(const std::string& given, const std::vector<std::string>& required) {
    ContentDir::Search search;
    search.given = given;
    // getenv gives null for an unset variable, and a std::string must not be built from null;
    // fromEnv then stays empty.
    if (const char* env = std::getenv("CW_CONTENT_DIR")) search.fromEnv = env;
    search.executable = ExecutablePath();
    search.installed = CW_INSTALLED_CONTENT;
    search.sourceTree = CW_SOURCE_CONTENT_DIR;
    search.buildTree = CW_BUILD_TREE;
    search.required = required;
    return search;
}

bool ContentDir::Locate(const std::string& given, const std::vector<std::string>& required,
                        std::string& error) {
    Found found = Find(ThisProcess(given, required));
    if (!found.ok) {
        error = found.error;
        return false;
    }
    Use(found.dir);
    return true;
}

const std::string& ContentDir::Path() {
    // Held through the search, so threads that ask together wait for one result. The returned
    // reference outlives the lock and names the shared string itself, so a later Use changes what
    // its holder sees.
    std::lock_guard<std::mutex> hold(CurrentLock());
    std::string& dir = Current();
    // Without a Locate, the first place that exists; when none does, the first place looked, so
    // the loaders' own errors name a real path.
    if (dir.empty()) dir = Find(ThisProcess("", {})).dir;
    return dir;
}

std::string ContentDir::File(std::string_view relative) { return Path() + "/" + std::string(relative); }

void ContentDir::Use(std::string dir) {
    std::lock_guard<std::mutex> hold(CurrentLock());
    Current() = std::move(dir);
}

}  // namespace eng
