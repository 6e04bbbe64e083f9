#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/profile/GameInfos.h"

// Writes and reads the save file: the data directory followed by "/gameinfos.abc".
//
// A save never leaves half a file: the new bytes go to a temporary file in the same
// directory, are flushed to disk and renamed over the old save, and the directory is
// flushed too. A file that is there but is not a readable save (damaged, cut short, or
// something else entirely) is renamed aside to "gameinfos.abc.bad-<UTC time>" before the
// first save would replace it, so nothing the player had is ever destroyed.
class SaveLoadSystem {
public:
    static constexpr std::string_view kFileName = "gameinfos.abc";
    // Our save is about a kilobyte; anything far larger is not one and is not read in.
    static constexpr std::size_t kMaxFileSize = 1u << 20;

    // The platform sets the private data directory at start-up; until then, the current one.
    static void SetDataDirectory(std::string directory);
    static const std::string& dataDirectory();
    static std::string GetSavePath();
    // Whether anything is at the save path (the loading screen writes a new save otherwise).
    static bool SaveFileExists();

    // Replaces the save with this record. False (with a log line) when it could not be
    // written; the previous save is then untouched.
    static bool SaveGame(const GameInfos& gameInfos);
    // The saved record, or nothing when there is no file ("File not found." in the debug
    // log), or when it is damaged or not a GameInfos (with a warning naming the fault).
    static std::optional<GameInfos> LoadGame();

    // The same for any path (the command-line tools).
    static bool SaveGame(const std::string& path, const GameInfos& gameInfos, std::string* error = nullptr);
    static std::optional<GameInfos> LoadGame(const std::string& path);

    struct FileResult {
        enum class Status { Ok, Missing, Foreign, Malformed };
        Status status = Status::Missing;
        std::optional<GameInfos> infos;
        std::string message;
    };
    // Reads without logging and says exactly what was found.
    static FileResult ReadSaveFile(const std::string& path);

    // The system calls a save goes through, replaceable so tests can make one fail midway.
    struct FileOps {
        std::function<long(int fd, const void* data, std::size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(const char* from, const char* to)> rename;
    };
    static FileOps DefaultFileOps();
    static void SetFileOps(FileOps ops);
};
