#include "game/profile/SaveLoadSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "game/profile/GameInfosStream.h"

namespace {

std::string& DataDirectory() {
    static std::string dir = ".";
    return dir;
}

SaveLoadSystem::FileOps& Ops() {
    static SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
    return ops;
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

std::string ParentDirectory(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool Exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// "gameinfos.abc.bad-20261223T142501Z", with a counter if that name is taken.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    std::string name = path + ".bad-" + stamp;
    for (int n = 2; Exists(name); ++n) name = path + ".bad-" + stamp + "-" + std::to_string(n);
    return name;
}

bool WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = Ops().write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void SyncDirectory(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    if (Ops().fsync(fd) != 0) eng::Log::Warning(ErrnoText("could not flush " + dir));
    ::close(fd);
}

}  // namespace

SaveLoadSystem::FileOps SaveLoadSystem::DefaultFileOps() {
    return FileOps{
        [](int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return std::rename(from, to); },
    };
}

void SaveLoadSystem::SetFileOps(FileOps ops) { Ops() = std::move(ops); }

void SaveLoadSystem::SetDataDirectory(std::string directory) { DataDirectory() = std::move(directory); }

const std::string& SaveLoadSystem::dataDirectory() { return DataDirectory(); }

std::string SaveLoadSystem::GetSavePath() { return DataDirectory() + "/" + std::string(kFileName); }

bool SaveLoadSystem::SaveFileExists() { return Exists(GetSavePath()); }

bool SaveLoadSystem::SaveGame(const GameInfos& gameInfos) {
    std::string error;
    if (SaveGame(GetSavePath(), gameInfos, &error)) return true;
    eng::Log::Error("the game could not be saved: " + error);
    return false;
}

std::optional<GameInfos> SaveLoadSystem::LoadGame() { return LoadGame(GetSavePath()); }

std::optional<GameInfos> SaveLoadSystem::LoadGame(const std::string& path) {
    FileResult r = ReadSaveFile(path);
    switch (r.status) {
        case FileResult::Status::Ok:
            return std::move(r.infos);
        case FileResult::Status::Missing:
            eng::Log::Debug("File not found.");
            break;
        case FileResult::Status::Foreign:
        case FileResult::Status::Malformed:
            eng::Log::Warning(
                path + " is not a usable save (" + r.message +
                "); playing with a new profile, and the file will be kept aside at the next save");
            break;
    }
    return std::nullopt;
}

SaveLoadSystem::FileResult SaveLoadSystem::ReadSaveFile(const std::string& path) {
    FileResult r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            r.status = FileResult::Status::Missing;
            r.message = "File not found.";
        } else {
            r.status = FileResult::Status::Malformed;
            r.message = ErrnoText("cannot open");
        }
        return r;
    }
    r.status = FileResult::Status::Malformed;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.message = "not a regular file";
    } else if (static_cast<std::size_t>(st.st_size) > kMaxFileSize) {
        r.message = "file too large (" + std::to_string(st.st_size) + " bytes)";
    } else {
        std::vector<std::uint8_t> bytes;
        std::uint8_t buf[16384];
        bool failed = false;
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.message = ErrnoText("cannot read");
                failed = true;
                break;
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), buf, buf + n);
            if (bytes.size() > kMaxFileSize) {
                r.message = "file too large";
                failed = true;
                break;
            }
        }
        if (!failed) {
            GameInfosStream::ReadResult read = GameInfosStream::Read(bytes);
            r.message = std::move(read.message);
            switch (read.status) {
                case GameInfosStream::ReadResult::Status::Ok:
                    r.status = FileResult::Status::Ok;
                    r.infos = std::move(read.infos);
                    break;
                case GameInfosStream::ReadResult::Status::Foreign:
                    r.status = FileResult::Status::Foreign;
                    break;
                case GameInfosStream::ReadResult::Status::Malformed:
                    break;
            }
        }
    }
    ::close(fd);
    return r;
}

bool SaveLoadSystem::SaveGame(const std::string& path, const GameInfos& gameInfos, std::string* error) {
    auto fail = [&](std::string message) {
        if (error) *error = std::move(message);
        return false;
    };
    const std::vector<std::uint8_t> bytes = GameInfosStream::Write(gameInfos);

    // Whatever sits at the path and is not one of our saves is moved aside, never replaced.
    const FileResult existing = ReadSaveFile(path);
    if (existing.status == FileResult::Status::Foreign || existing.status == FileResult::Status::Malformed) {
        const std::string aside = AsideName(path);
        if (Ops().rename(path.c_str(), aside.c_str()) != 0)
            return fail(ErrnoText("could not move the unreadable " + path + " aside"));
        eng::Log::Warning("kept the unreadable save " + path + " as " + aside);
    }

    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(ErrnoText("cannot create " + temp));
    const bool written = WriteAll(fd, bytes);
    const int savedErrno = errno;
    const bool synced = written && Ops().fsync(fd) == 0;
    const int syncErrno = errno;
    ::close(fd);
    if (!written || !synced) {
        ::unlink(temp.c_str());
        errno = written ? syncErrno : savedErrno;
        return fail(ErrnoText(written ? "cannot flush " + temp : "cannot write " + temp));
    }
    if (Ops().rename(temp.c_str(), path.c_str()) != 0) {
        const std::string message = ErrnoText("cannot replace " + path);
        ::unlink(temp.c_str());
        return fail(message);
    }
    SyncDirectory(ParentDirectory(path));
    return true;
}
