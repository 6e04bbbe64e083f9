#pragma once
#include <string>
#include <string_view>

namespace eng {

// The game's private data directory and the file test the save code needs.
// On the desktop the directory is the user's pref path for "Castlewatch"
// (~/.local/share/Castlewatch on Linux), or the directory given with --data-dir.
class Storage {
public:
    static constexpr const char* kAppName = "Castlewatch";

    // The data directory, without a trailing '/'. Resolved on first use from
    // AppOptions::Current().dataDir (or the pref path) when Use() was not called; if that
    // fails, the error is logged and the current directory is used.
    static const std::string& dataPath();

    // Makes `overrideDir` (created if missing) or, when it is empty, the pref path the data
    // directory. False, with the reason in `error`, if the directory cannot be made or written.
    static bool Use(const std::string& overrideDir, std::string& error);

    // The directory Use() would take, without making it current.
    static bool Resolve(const std::string& overrideDir, std::string& path, std::string& error);

    // The pref path for the game (created if missing), without the trailing '/'. An
    // XDG_DATA_HOME that is empty or relative is ignored, as the XDG rules say: SDL would
    // otherwise put the directory at the filesystem root or under the working directory.
    static bool PrefPath(std::string& path, std::string& error);

    // Where the player's settings live: $XDG_CONFIG_HOME/castlewatch (~/.config/castlewatch),
    // or the --data-dir directory when one was given, so such a run reads and writes nothing
    // outside it. Not created: readers of a missing folder see defaults; writers call
    // MakeConfigDir first. Without a trailing '/'; empty when no place can be named.
    static const std::string& configPath();
    // `name` inside configPath() ("settings.json"); empty when there is no config folder.
    static std::string ConfigFile(std::string_view name);
    // Creates configPath() (private) if missing; false with the reason in `error`.
    static bool MakeConfigDir(std::string& error);

    // Where rebuildable files go: $XDG_CACHE_HOME/castlewatch (~/.cache/castlewatch), or
    // "cache" in the --data-dir directory. Not created; empty when no place can be named.
    static const std::string& cachePath();
    // Where rendered sound clips are kept: "audio" in cachePath(). Older versions kept them
    // in the data directory's cache/audio; that folder is removed the first time this is asked
    // (unless it is this one, with --data-dir).
    static std::string AudioCachePath();

    // A regular file (or a link to one) exists at `path`.
    static bool FileExists(std::string_view path);

    // Forgets the resolved directory (tests).
    static void Reset();
};

}  // namespace eng
