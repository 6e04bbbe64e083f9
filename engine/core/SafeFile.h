#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace eng {

// Writes a whole file or nothing. Every file the game writes (the save, replays, pictures,
// reports, settings) goes through here, so none is left half written, none replaces a
// directory, device, pipe or socket, and none follows a name planted in its way:
// - a symbolic link at the path is followed to the file it names, so the link stays;
// - the bytes go to a temporary file of this write's own, made beside the target (created
//   exclusively, never through a link), are checked write by write, flushed and renamed over
//   the target, which keeps its mode;
// - temporary files left by killed runs are removed on the next write to the same directory.
class SafeFile {
public:
    // The system calls a write goes through, replaceable so tests can make one fail midway.
    struct Ops {
        std::function<long(int fd, const void* data, std::size_t size)> write;
        std::function<int(int fd)> fsync;
        std::function<int(const char* from, const char* to)> rename;
    };
    static const Ops& DefaultOps();

    struct Options {
        // False only for a throwaway file in a directory that is deleted at exit: flushing it
        // to the disk buys nothing and costs milliseconds.
        bool sync = true;
        mode_t newMode = 0644;  // of a file made new (less the umask)
        const Ops* ops = nullptr;
    };

    // The file a write to `path` goes to: `path`, or what the symbolic links there lead to.
    // Empty, with "PATH: it is a directory, not a regular file" or the like in `error`, when
    // that exists and is not a regular file.
    static std::string Target(const std::string& path, std::string& error);

    // False with one line, "PATH: reason", in `error`; what was at the path is then untouched.
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error,
                      const Options& options);
    static bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);
    static bool Write(const std::string& path, std::string_view text, std::string& error);

    // Makes `dir` and each missing directory above it with `mode`. False with
    // "DIR: reason" when one cannot be made or something that is not a directory is in the way.
    static bool MakeDirectories(const std::string& dir, mode_t mode, std::string& error);

    // A new directory of this run's own, "$TMPDIR/PREFIX-PID-XXXXXX" (mode 0700, never one
    // that was there before), after removing those of this user's runs that were killed.
    // Empty with the reason in `error` when none can be made.
    static std::string MakeTemporaryDirectory(const std::string& prefix, std::string& error);

    // Removes the temporary files in `dir` whose writers are gone (killed or crashed).
    static void RemoveLeftovers(const std::string& dir);
    // Whether a file name is one of the temporary names above.
    static bool IsTemporary(std::string_view name);

    // "a file", "a directory", "a named pipe"... for a st_mode.
    static const char* KindOf(mode_t mode);
};

}  // namespace eng
