/*
 * Replaces whole files through a temporary file and a rename, and makes and sweeps the temporary
 * names and directories this needs. A write resolves symbolic links first, sweeps old temporaries
 * out of the directory it lands in, then creates, fills, flushes, closes and renames, in that
 * order. Until the rename the target is only read, so an earlier failure just removes the
 * temporary. The process id inside each temporary name is the link between making and sweeping: a
 * later run tests that process to decide whether the file was abandoned. Failures travel as errno
 * until they are turned into text, so errno is saved before any cleanup call can change it.
 */
#include "engine/core/SafeFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace eng {

namespace {

// TemporaryName puts this between the target's name and the "PID-hash" tail, and IsTemporary
// searches for it; files made with another mark would no longer be swept.
constexpr std::string_view kMark = ".cwtmp-";
// A writer's process can be gone from sight (another machine on a shared disk) without
// being dead; a day-old temporary file is a leftover either way.
constexpr std::time_t kLeftoverAge = 24 * 60 * 60;

std::string Reason(int err) { return std::strerror(err); }

// Never returns an empty string: "save.dat" gives ".", "/save.dat" gives "/" and "a/b/save.dat"
// gives "a/b".
std::string DirectoryOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// For "save.dat" and process 4321 the result ends in "/.save.dat.cwtmp-4321-" plus eight hex
// digits. The counter separates calls made in one clock tick. Names can still clash, so the caller
// must create the file exclusively and try again.
std::string TemporaryName(const std::string& dir, const std::string& base) {
    static std::atomic<std::uint64_t> counter{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t x = (now ^ (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    // Only the low 32 bits are printed, so the high bits are folded into them first.
    x ^= x >> 31;
    char tail[32];
    std::snprintf(tail, sizeof tail, "%ld-%08x", static_cast<long>(::getpid()), static_cast<unsigned>(x));
    // Room for the mark within a file name's 255 bytes.
    return dir + "/." + base.substr(0, 200) + std::string(kMark) + tail;
}

// A write may take fewer bytes than offered, so the loop goes on from where it stopped: if 4096 of
// 10000 bytes are taken, the next call offers the other 5904. An empty span succeeds without a
// call.
bool WriteAll(const SafeFile::Ops& ops, int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = ops.write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncDirectory(const SafeFile::Ops& ops, const std::string& dir) {
    // The new name is stored in the directory, not in the file, so it needs a flush of its own.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    // The rename is done and the file's bytes are on the disk: a directory that will not
    // flush cannot undo either, so this is not a failure of the write.
    ops.fsync(fd);
    ::close(fd);
}

}  // namespace

const SafeFile::Ops& SafeFile::DefaultOps() {
    static const Ops ops{
        [](int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
    return ops;
}

const char* SafeFile::KindOf(mode_t mode) {
    if (S_ISREG(mode)) return "a file";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a file";
}

// Follows links one at a time with lstat, so a dangling link still yields the name it points to.
// Only the last part of the path is walked this way; links among its directories are resolved by
// the system.
std::string SafeFile::Target(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no file named";
        return {};
    }
    std::string at = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(at.c_str(), &st) != 0) {
            if (errno == ENOENT) return at;  // a new file (perhaps where a dangling link points)
            error = path + ": cannot open it: " + Reason(errno);
            return {};
        }
        if (S_ISREG(st.st_mode)) return at;
        if (!S_ISLNK(st.st_mode)) {
            error = path + ": " + (at == path ? std::string("it") : "it leads to " + at + ", which") +
                    " is " + KindOf(st.st_mode) + ", not a regular file";
            return {};
        }
        // Up to 40 links are followed; a circle such as a -> b -> a ends here with an error.
        if (hops >= 40) {
            error = path + ": cannot open it: " + Reason(ELOOP);
            return {};
        }
        char buf[4096];
        const ssize_t n = ::readlink(at.c_str(), buf, sizeof buf - 1);
        if (n < 0) {
            error = path + ": cannot open it: " + Reason(errno);
            return {};
        }
        const std::string link(buf, static_cast<std::size_t>(n));
        // A relative link counts from the directory that holds it, not from the working directory:
        // "/home/g/save" pointing to "data/s1" leads to "/home/g/data/s1".
        at = link.front() == '/' ? link : DirectoryOf(at) + "/" + link;
    }
}

bool SafeFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error,
                     const Options& options) {
    const Ops& ops = options.ops ? *options.ops : DefaultOps();
    const std::string target = Target(path, error);
    if (target.empty()) return false;
    // Taken from the resolved target, because rename works only within one file system and the
    // link may lead to another.
    const std::string dir = DirectoryOf(target);
    RemoveLeftovers(dir);

    struct stat old;
    const bool replacing = ::lstat(target.c_str(), &old) == 0;
    int fd = -1;
    std::string temp;
    // Only a name clash is worth another try; any other error leaves the loop at once with errno
    // intact for the message.
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        temp = TemporaryName(dir, BaseOf(target));
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, options.newMode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        error = path + ": " + Reason(errno);
        return false;
    }
    // The error number is passed in because unlink may overwrite errno.
    auto fail = [&](const std::string& what, int err) {
        ::unlink(temp.c_str());
        error = path + ": " + what + Reason(err);
        return false;
    };
    // The owner is set before the mode, since a change of owner can clear the set-user-ID and
    // set-group-ID bits.
    if (replacing) {
        // The new file takes the old one's place whole: its owner where we may set it, its mode.
        if (::geteuid() == 0) (void)!::fchown(fd, old.st_uid, old.st_gid);
        ::fchmod(fd, old.st_mode & 07777);
    }
    if (!WriteAll(ops, fd, bytes)) {
        const int err = errno;
        ::close(fd);
        return fail("", err);
    }
    // Flushed before the rename; otherwise a power cut could leave the target's name on a file
    // whose bytes never reached the disk.
    if (options.sync && ops.fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return fail("cannot flush it to the disk: ", err);
    }
    // Some file systems report a failed write only at close, so the result is checked while the
    // old file is still in place.
    if (::close(fd) != 0) return fail("", errno);
    if (ops.rename(temp.c_str(), target.c_str()) != 0) return fail("cannot put it in place: ", errno);
    if (options.sync) SyncDirectory(ops, dir);
    return true;
}

bool SafeFile::Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
    return Write(path, bytes, error, Options{});
}

bool SafeFile::Write(const std::string& path, std::string_view text, std::string& error) {
    return Write(path, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}, error, Options{});
}

bool SafeFile::MakeDirectories(const std::string& dir, mode_t mode, std::string& error) {
    if (dir.empty()) {
        error = "no directory named";
        return false;
    }
    // Visits each prefix in turn: "/a/b" gives "/a", then "/a/b". The search starts at 1 to pass
    // over a leading slash, and prefixes ending in a slash, as from "a//b/", are skipped.
    for (std::size_t slash = dir.find('/', 1);; slash = dir.find('/', slash + 1)) {
        const std::string level = dir.substr(0, slash);
        struct stat st;
        if (!level.empty() && level.back() != '/' && ::stat(level.c_str(), &st) != 0) {
            // EEXIST is accepted because another process may make the directory between the stat
            // and the mkdir.
            if (errno != ENOENT || (::mkdir(level.c_str(), mode) != 0 && errno != EEXIST)) {
                error = level + ": " + Reason(errno);
                return false;
            }
        } else if (!level.empty() && level.back() != '/' && !S_ISDIR(st.st_mode)) {
            error = level + " is " + KindOf(st.st_mode) + ", not a directory";
            return false;
        }
        if (slash == std::string::npos) break;
    }
    return true;
}

std::string SafeFile::MakeTemporaryDirectory(const std::string& prefix, std::string& error) {
    const char* tmp = std::getenv("TMPDIR");
    std::string base = tmp && tmp[0] == '/' ? tmp : "/tmp";
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // Those of this user's earlier runs that were killed go first.
    const std::string stem = prefix + "-";
    if (DIR* d = ::opendir(base.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            const std::string_view n = e->d_name;
            if (n.substr(0, stem.size()) != stem) continue;
            // strtol stops at the dash after the number, so "PREFIX-4321-Ab12Cd" gives 4321.
            const long pid = std::strtol(std::string(n.substr(stem.size())).c_str(), nullptr, 10);
            const std::string full = base + "/" + std::string(n);
            struct stat st;
            // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves
            // it gone; a refusal for lack of permission means it is still running.
            if (pid <= 0 || pid == ::getpid() || ::lstat(full.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
                st.st_uid != ::geteuid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)
                continue;
            std::error_code ec;
            std::filesystem::remove_all(full, ec);  // never follows a link inside
        }
        ::closedir(d);
    }
    // mkdtemp overwrites the six X's in place, so this string holds the final path afterwards.
    std::string name = base + "/" + stem + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(name.data())) {
        error = "cannot make a temporary directory in " + base + ": " + Reason(errno);
        return {};
    }
    return name;
}

bool SafeFile::IsTemporary(std::string_view name) {
    if (name.empty() || name.front() != '.') return false;
    // Searches from the end, so a target whose own name contains the mark is still split at the
    // right place.
    const auto mark = name.rfind(kMark);
    if (mark == std::string_view::npos) return false;
    std::string_view tail = name.substr(mark + kMark.size());
    const auto dash = tail.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash + 1 == tail.size()) return false;
    for (char c : tail.substr(0, dash))
        if (c < '0' || c > '9') return false;
    return true;
}

void SafeFile::RemoveLeftovers(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(d)) {
        const std::string_view name = e->d_name;
        if (!IsTemporary(name)) continue;
        const std::string_view tail = name.substr(name.rfind(kMark) + kMark.size());
        const long pid = std::strtol(std::string(tail.substr(0, tail.find('-'))).c_str(), nullptr, 10);
        struct stat st;
        const std::string full = dir + "/" + std::string(name);
        if (::lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        const bool writerGone =
            pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
        // Age alone is enough, because a dead writer's process id may since have been given to
        // another process.
        if (writerGone || now - st.st_mtime > kLeftoverAge) ::unlink(full.c_str());
    }
    ::closedir(d);
}

}  // namespace eng
