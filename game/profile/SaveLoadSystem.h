#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/profile/GameInfos.h"

// Writes and reads the save file: the data directory followed by "/gameinfos.abc".
//
// A save never leaves half a file: it is written through eng::SafeFile (a temporary file of
// its own in the same directory, flushed to disk and renamed over the old save, which keeps
// its mode). What may be replaced depends on who writes:
// - the game's own save (SaveGame(infos), QueueSave): a file there that was read and is not
//   a save (damaged, cut short, another program's) is renamed aside to
//   "gameinfos.abc.bad-<UTC time>" first, so nothing the player had is destroyed;
// - the tools (SaveGame(path, …)): only a readable save is replaced, or, when forced, any
//   regular file; nothing is ever renamed aside.
// Either way a file that cannot be read (permissions, a disk error) or something that is not
// a regular file (a directory, a device) is never replaced, and the record must be one the
// reader takes back.
class SaveLoadSystem {
public:
    static constexpr std::string_view kFileName = "gameinfos.abc";
    // Our save is about a kilobyte; anything far larger is not one and is not read in.
    static constexpr std::size_t kMaxFileSize = 1u << 20;

    // The game's data directory. Until one is set, the resolver's (the desktop build installs
    // the platform's private data directory); without either there is no save at all, never
    // one in the current directory.
    // A throwaway directory (deleted when the run ends) gets saves that are not flushed to the
    // disk: a crash loses the directory anyway.
    enum class Keep { Durable, Throwaway };
    static void SetDataDirectory(std::string directory, Keep keep = Keep::Durable);
    static void SetDirectoryResolver(std::function<std::string(std::string& error)> resolve);
    static const std::string& dataDirectory();
    // Empty when there is no data directory.
    static std::string GetSavePath();
    // Whether anything is at the save path (the loading screen writes a new save otherwise).
    static bool SaveFileExists();

    // Replaces the save with this record now. False (with a log line) when it could not be
    // written; the previous save is then untouched.
    static bool SaveGame(const GameInfos& gameInfos);
    // The saved record, or nothing when there is no file ("File not found." in the debug
    // log), or when it is not usable (with a line naming the fault).
    static std::optional<GameInfos> LoadGame();

    // The game's save during play: the record is checked and turned into bytes now, and the
    // disk work (temporary file, flushes, rename) runs on the writer thread, in order.
    static void QueueSave(const GameInfos& gameInfos);
    // Waits until every queued save is on disk (or has failed).
    static void FlushSaves();
    // Counts a save that never reached the writer (the profile refused it) as a failed one.
    static void ReportSaveRefused(std::string reason);

    // How the last finished save went. `finished` grows by one per save, so a caller that
    // polls it each frame notices a new result without copying anything.
    struct SaveReport {
        std::uint64_t finished = 0;
        std::uint64_t failed = 0;  // of those, how many failed
        bool ok = true;
        std::string error;  // why not; when ok, a note such as the name a damaged file was kept as
    };
    static std::uint64_t FinishedSaves();
    static SaveReport LastSaveReport();

    enum class Replace {
        KeepAside,   // the game's own save
        OnlySaves,   // the tools: an existing file must be a readable save
        AnyRegular,  // the tools with --force
    };
    // The same for any path. False with the reason in `error`; the file is then untouched.
    static bool SaveGame(const std::string& path, const GameInfos& gameInfos, std::string* error = nullptr,
                         Replace replace = Replace::OnlySaves);
    static std::optional<GameInfos> LoadGame(const std::string& path);

    struct FileResult {
        enum class Status {
            Ok,
            Missing,     // nothing at the path
            Foreign,     // a readable stream, but not a GameInfos record
            Malformed,   // read in full and it is not a save: damaged
            Unreadable,  // there, but could not be opened or read: not damaged, just out of reach
            NotAFile,    // a directory, device or other non-regular file
        };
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
        std::function<int(const char* path, int flags)> open;  // for reading
    };
    static FileOps DefaultFileOps();
    static void SetFileOps(FileOps ops);
};
