/*
 * Saves and loads the game record, with the same file check behind both directions. A save is
 * encoded on the calling thread, then WriteBytes looks at what is already at the path, decides
 * whether it may be replaced and hands the bytes to eng::SafeFile, either at once or in a job on
 * the shared writer thread. Calls that touch the save file directly flush that queue first, so
 * they see the result of earlier saves and do not race with them. The directory, the file
 * operations and the last report are process-wide state held in function-local statics.
 */
#include "game/profile/SaveLoadSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "game/profile/GameInfosStream.h"
#include "game/profile/SaveRecordRules.h"
#include "game/profile/SaveWriter.h"

namespace {

using Status = SaveLoadSystem::FileResult::Status;

// An explicitly set path wins, because the resolver is asked only while the path is empty.
// resolveFailed remembers a failure so that it is not retried and logged on every call.
struct Directory {
    std::string path;
    bool durable = true;
    std::function<std::string(std::string&)> resolve;
    bool resolveFailed = false;
};
Directory& Dir() {
    static Directory dir;
    return dir;
}

SaveLoadSystem::FileOps& Ops() {
    static SaveLoadSystem::FileOps ops = SaveLoadSystem::DefaultFileOps();
    return ops;
}

// The result of the last finished save, written by the writer thread, read by the game.
struct Reports {
    // The counters can be polled without the lock; the mutex guards ok and error, which must
    // change together.
    std::atomic<std::uint64_t> finished{0}, failed{0};
    std::mutex mutex;
    bool ok = true;
    std::string error;

    void Record(bool success, std::string message) {
        {
            std::lock_guard lock(mutex);
            ok = success;
            error = std::move(message);
        }
        if (!success) failed.fetch_add(1, std::memory_order_relaxed);
        // Counted last, with release order: a thread that sees the new number through an acquire
        // load also sees the matching failure count and finds this message or a later one.
        finished.fetch_add(1, std::memory_order_release);
    }
};
Reports& LastReports() {
    static Reports reports;
    return reports;
}

std::string ErrnoText(const std::string& what) { return what + ": " + std::strerror(errno); }

bool Exists(const std::string& path) {
    struct stat st;
    // lstat does not follow links, so a dangling symbolic link still counts as a taken name.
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
    // The stamp has one-second resolution; a second file set aside within the same second gets
    // "-2", the next "-3".
    for (int n = 2; Exists(name); ++n) name = path + ".bad-" + stamp + "-" + std::to_string(n);
    return name;
}

// Sorts whatever is at the path into a status, without logging or flushing. It must not flush,
// because WriteBytes calls it inside queued jobs, which would then wait for themselves.
SaveLoadSystem::FileResult ReadFile(const std::string& path) {
    SaveLoadSystem::FileResult r;
    if (path.empty()) {
        r.status = Status::Unreadable;
        r.message = "no data directory";
        return r;
    }
    // O_NONBLOCK keeps the open from hanging on a named pipe with no writer, so the type check
    // below gets the chance to refuse it.
    const int fd = Ops().open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) {
            r.status = Status::Missing;
            r.message = "File not found.";
        } else {
            // Out of reach is not damaged: the file may be a perfectly good save.
            r.status = Status::Unreadable;
            r.message = ErrnoText("cannot open it");
        }
        return r;
    }
    struct stat st;
    // Asking the open descriptor, not the path, describes the very file that will be read even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        r.status = Status::Unreadable;
        r.message = ErrnoText("cannot look at it");
    } else if (!S_ISREG(st.st_mode)) {
        r.status = Status::NotAFile;
        r.message = S_ISDIR(st.st_mode) ? "it is a directory, not a save file" : "it is not a regular file";
    } else if (static_cast<std::size_t>(st.st_size) > SaveLoadSystem::kMaxFileSize) {
        r.status = Status::Malformed;
        r.message = "file too large (" + std::to_string(st.st_size) + " bytes)";
    } else {
        std::vector<std::uint8_t> bytes;
        std::uint8_t buf[16384];
        // Malformed is the starting assumption. A read error changes it, an oversized file adds a
        // message, and only Malformed with an empty message goes on to the parser.
        r.status = Status::Malformed;
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.status = Status::Unreadable;
                r.message = ErrnoText("cannot read it");
                break;
            }
            if (n == 0) break;
            bytes.insert(bytes.end(), buf, buf + n);
            // The file can grow after fstat, so the limit is checked again per block; the buffer
            // passes it by at most one 16384-byte read.
            if (bytes.size() > SaveLoadSystem::kMaxFileSize) {
                r.message = "file too large";
                break;
            }
        }
        if (r.status == Status::Malformed && r.message.empty()) {
            GameInfosStream::ReadResult read = GameInfosStream::Read(bytes);
            r.message = std::move(read.message);
            switch (read.status) {
                case GameInfosStream::ReadResult::Status::Ok:
                    r.status = Status::Ok;
                    r.infos = std::move(read.infos);
                    break;
                case GameInfosStream::ReadResult::Status::Foreign:
                    r.status = Status::Foreign;
                    break;
                case GameInfosStream::ReadResult::Status::Malformed:
                    break;
            }
        }
    }
    ::close(fd);
    return r;
}

// Replaces the file if the rules for `replace` allow it. On failure `error` holds the reason; on
// success it may still hold a note about a file that was set aside, so callers must test the
// return value and not the text.
bool WriteBytes(const std::string& named, const std::vector<std::uint8_t>& bytes,
                SaveLoadSystem::Replace replace, bool durable, std::string& error) {
    using Replace = SaveLoadSystem::Replace;
    auto fail = [&](std::string message) {
        error = std::move(message);
        return false;
    };
    if (named.empty()) return fail("there is no data directory to save in");
    std::string why;
    const std::string path = eng::SafeFile::Target(named, why);
    if (path.empty()) return fail(why);

    // The old file is read and parsed in full before each write, since its status decides whether
    // it may be replaced.
    const SaveLoadSystem::FileResult existing = ReadFile(path);
    switch (existing.status) {
        case Status::Ok:
        case Status::Missing:
            break;
        case Status::Unreadable:
            return fail(named + " is there but " + existing.message + "; it was left as it is");
        case Status::NotAFile:
            return fail(named + ": " + existing.message + "; nothing was written");
        case Status::Foreign:
        case Status::Malformed:
            // AnyRegular matches neither test below and goes straight on to overwrite the file.
            if (replace == Replace::OnlySaves)
                return fail(named + " is not a readable save (" + existing.message +
                            "); give --force to overwrite it");
            if (replace == Replace::KeepAside) {
                const std::string aside = AsideName(path);
                // Moving comes before writing, and a failed move stops the save, so the damaged
                // file is not overwritten. If the write fails later, its reason takes the place of
                // the note.
                if (Ops().rename(path.c_str(), aside.c_str()) != 0)
                    return fail(ErrnoText("could not move the unreadable " + path + " aside"));
                // Logged by whoever reads the report: this may run on the writer thread.
                error = "kept the unreadable save " + path + " as " + aside;
            }
            break;
    }

    // Older builds wrote through this one fixed name; one left behind is in nobody's way now,
    // but is not kept either.
    struct stat st;
    const std::string legacy = path + ".tmp";
    // lstat and unlink act on a link itself, not on what it points to; a directory of that name is
    // left alone.
    if (::lstat(legacy.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(legacy.c_str());

    const SaveLoadSystem::FileOps& fileOps = Ops();
    // The options keep a pointer to this local, so it has to live until Write returns.
    const eng::SafeFile::Ops ops{fileOps.write, fileOps.fsync, fileOps.rename};
    eng::SafeFile::Options options;
    options.ops = &ops;
    options.sync = durable;
    if (!eng::SafeFile::Write(path, bytes, why, options)) return fail(why);
    return true;
}

// Checks the record the way the reader will, then turns it into bytes.
bool Encode(const GameInfos& infos, std::vector<std::uint8_t>& bytes, std::string& error) {
    error = SaveRecordRules::WhyUnreadable(infos);
    if (!error.empty()) return false;
    bytes = GameInfosStream::Write(infos);
    // The same limit as in ReadFile, inclusive on both sides: exactly kMaxFileSize bytes can be
    // written and read back.
    if (bytes.size() > SaveLoadSystem::kMaxFileSize) {
        error = "the save would be " + std::to_string(bytes.size()) + " bytes, past the reader's limit";
        return false;
    }
    return true;
}

}  // namespace

SaveLoadSystem::FileOps SaveLoadSystem::DefaultFileOps() {
    // The open wrapper takes no mode argument because it serves reading only and does not create
    // files.
    return FileOps{
        [](int fd, const void* data, std::size_t size) { return static_cast<long>(::write(fd, data, size)); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return std::rename(from, to); },
        [](const char* path, int flags) { return ::open(path, flags); },
    };
}

void SaveLoadSystem::SetFileOps(FileOps ops) {
    // Queued jobs use the shared operations by reference, so they must finish before these are
    // swapped.
    FlushSaves();
    Ops() = std::move(ops);
}

void SaveLoadSystem::SetDataDirectory(std::string directory, Keep keep) {
    // Queued jobs carry their own path and still write to the old directory; waiting here means
    // they are done with it when this returns.
    FlushSaves();
    Dir().path = std::move(directory);
    Dir().durable = keep == Keep::Durable;
}

void SaveLoadSystem::SetDirectoryResolver(std::function<std::string(std::string& error)> resolve) {
    Dir().resolve = std::move(resolve);
    // A new resolver gets a fresh try even if the last one failed.
    Dir().resolveFailed = false;
}

const std::string& SaveLoadSystem::dataDirectory() {
    Directory& d = Dir();
    if (d.path.empty() && d.resolve && !d.resolveFailed) {
        std::string error;
        d.path = d.resolve(error);
        if (d.path.empty()) {
            d.resolveFailed = true;
            eng::Log::Error("no data directory for the save: " + error);
        }
    }
    return d.path;
}

std::string SaveLoadSystem::GetSavePath() {
    const std::string& dir = dataDirectory();
    // The empty path is passed on as it is: ReadFile reports it as Unreadable and WriteBytes
    // refuses it, so nothing lands in the current directory.
    return dir.empty() ? std::string() : dir + "/" + std::string(kFileName);
}

bool SaveLoadSystem::SaveFileExists() {
    // A first save that is still queued would otherwise look like no save at all.
    FlushSaves();
    const std::string path = GetSavePath();
    return !path.empty() && Exists(path);
}

bool SaveLoadSystem::SaveGame(const GameInfos& gameInfos) {
    FlushSaves();
    std::string error;
    std::vector<std::uint8_t> bytes;
    // Encoding comes first, so a record that fails its check leaves the disk untouched.
    const bool ok = Encode(gameInfos, bytes, error) &&
                    WriteBytes(GetSavePath(), bytes, Replace::KeepAside, Dir().durable, error);
    if (!ok) {
        eng::Log::Error("the game could not be saved: " + error);
    } else if (!error.empty()) {
        eng::Log::Warning(error);
    }
    // A note about a file set aside has just been logged, so the report stays empty on success.
    // Queued saves pass the note on in the report instead.
    LastReports().Record(ok, ok ? std::string() : error);
    return ok;
}

void SaveLoadSystem::QueueSave(const GameInfos& gameInfos) {
    // Shared ownership lets the job outlive this call and be copied without copying the bytes.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    std::string error;
    if (!Encode(gameInfos, *bytes, error)) {
        FlushSaves();  // keep the reports in order
        LastReports().Record(false, error);
        return;
    }
    // Path and durability are captured by value here, on the calling thread, so the job does not
    // read the unlocked directory state. The record is already encoded, so later changes to it do
    // not reach this save.
    SaveWriter::Shared().Submit([path = GetSavePath(), durable = Dir().durable, bytes] {
        std::string message;
        const bool ok = WriteBytes(path, *bytes, Replace::KeepAside, durable, message);
        LastReports().Record(ok, message);
    });
}

void SaveLoadSystem::FlushSaves() { SaveWriter::Shared().Flush(); }

void SaveLoadSystem::ReportSaveRefused(std::string reason) {
    // Earlier queued saves must report first, or one of them would replace this refusal as the
    // last result.
    FlushSaves();
    LastReports().Record(false, std::move(reason));
}

std::uint64_t SaveLoadSystem::FinishedSaves() {
    return LastReports().finished.load(std::memory_order_acquire);
}

SaveLoadSystem::SaveReport SaveLoadSystem::LastSaveReport() {
    Reports& r = LastReports();
    SaveReport report;
    // The count is read before the text. A save finishing in between can make the text newer than
    // the count, but then the count moves again and a polling caller looks once more.
    report.finished = r.finished.load(std::memory_order_acquire);
    report.failed = r.failed.load(std::memory_order_relaxed);
    std::lock_guard lock(r.mutex);
    report.ok = r.ok;
    report.error = r.error;
    return report;
}

std::optional<GameInfos> SaveLoadSystem::LoadGame() { return LoadGame(GetSavePath()); }

std::optional<GameInfos> SaveLoadSystem::LoadGame(const std::string& path) {
    FileResult r = ReadSaveFile(path);
    switch (r.status) {
        case FileResult::Status::Ok:
            return std::move(r.infos);
        case FileResult::Status::Missing:
            // A missing file is normal before the first save, so it is only a debug line. Damaged
            // files give a warning and files out of reach an error.
            eng::Log::Debug("File not found.");
            break;
        case FileResult::Status::Foreign:
        case FileResult::Status::Malformed:
            eng::Log::Warning(path + " is not a usable save (" + r.message + ")");
            break;
        case FileResult::Status::Unreadable:
        case FileResult::Status::NotAFile:
            eng::Log::Error(path + " cannot be read: " + r.message);
            break;
    }
    return std::nullopt;
}

SaveLoadSystem::FileResult SaveLoadSystem::ReadSaveFile(const std::string& path) {
    FlushSaves();
    return ReadFile(path);
}

// Saves to a given path, flushed to disk whatever the directory's Keep setting, and without
// touching the game's save reports. `error` may be null and is set only on failure; a note on
// success goes to the log.
bool SaveLoadSystem::SaveGame(const std::string& path, const GameInfos& gameInfos, std::string* error,
                              Replace replace) {
    FlushSaves();
    std::string message;
    std::vector<std::uint8_t> bytes;
    const bool ok = Encode(gameInfos, bytes, message) && WriteBytes(path, bytes, replace, true, message);
    if (!ok && error) *error = message;
    if (ok && !message.empty()) eng::Log::Warning(message);
    return ok;
}
