/*
 * Packs a played level into bytes and reads it back, refusing whatever does not hold together.
 * Encode appends the fields in a fixed order through Out and ends with a checksum; Decode reads
 * them in the same order through In, after checking the mark, size, version and checksum. Load and
 * Save add the file handling around those two. A change to the field order or widths must be made
 * in both Encode and Decode, with a new format version.
 */
#include "game/replay/ReplayFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/SafeFile.h"
#include "game/profile/GameInfosStream.h"

namespace {

constexpr std::array<std::uint8_t, 8> kMagic = {'C', 'W', 'R', 'E', 'P', 'L', 'A', 'Y'};
// A saved record is about a kilobyte.
constexpr std::size_t kMaxRecordSize = 64u << 10;
constexpr int kMaxLevel = 999;

}  // namespace

// Table-driven CRC-32 with the reflected polynomial; the table is built once, on the first call.
// The ASCII text "123456789" gives 0xCBF43926, a quick check after any change here.
std::uint32_t ReplayFile::Checksum(std::span<const std::uint8_t> bytes) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

namespace {

struct Out {
    std::vector<std::uint8_t> b;
    // Writes the low n bytes of v, lowest first, whatever the machine's byte order: U(2, 2)
    // appends 02 00.
    void U(std::uint64_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void Blob(std::span<const std::uint8_t> s) {
        U(s.size(), 4);
        b.insert(b.end(), s.begin(), s.end());
    }
};

// A reader whose failures stick: once ok is false it stays so, and a read that fails returns zero
// or an empty span. Decode can therefore read a run of fields and test ok once at the end. The
// position must not pass the end of b, or the subtractions below would wrap.
struct In {
    std::span<const std::uint8_t> b;
    std::size_t at = 0;
    bool ok = true;
    std::uint64_t U(int n) {
        if (b.size() - at < static_cast<std::size_t>(n)) return ok = false, 0;
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(b[at++]) << (8 * i);
        return v;
    }
    std::span<const std::uint8_t> Blob(std::size_t max) {
        const std::uint64_t n = U(4);
        // The length comes from the file, so it is held against the caller's limit and the bytes
        // left before a span is made from it.
        if (!ok || n > max || n > b.size() - at) return ok = false, std::span<const std::uint8_t>{};
        auto s = b.subspan(at, static_cast<std::size_t>(n));
        at += static_cast<std::size_t>(n);
        return s;
    }
};

ReplayFile::ReadResult Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

}  // namespace

// Empty when the bytes do not read; a replay that came from Decode has already passed this same
// test.
std::optional<GameInfos> ReplayFile::Record() const {
    GameInfosStream::ReadResult r = GameInfosStream::Read(record);
    if (r.status != GameInfosStream::ReadResult::Status::Ok) return std::nullopt;
    return std::move(r.infos);
}

void ReplayFile::SetRecord(const GameInfos& g) { record = GameInfosStream::Write(g); }

std::vector<std::uint8_t> ReplayFile::Encode() const {
    Out o;
    o.b.assign(kMagic.begin(), kMagic.end());
    o.U(kFormatVersion, 2);
    o.Blob({reinterpret_cast<const std::uint8_t*>(gameVersion.data()), gameVersion.size()});
    o.U(static_cast<std::uint32_t>(level), 4);
    o.U(seed, 8);
    // The float travels as its bit pattern, so the time cap comes back exactly.
    std::uint32_t cap;
    std::memcpy(&cap, &maxSeconds, sizeof cap);
    o.U(cap, 4);
    // Three states in one byte: 0 for no network, 1 for a network, 2 for unknown.
    o.U(network ? (*network ? 1 : 0) : 2, 1);
    o.Blob(record);
    o.Blob(input.Encode());
    o.U(frames, 4);
    o.U(stateHash, 8);
    // The checksum is taken before its own four bytes are appended, so it covers everything ahead
    // of it.
    o.U(Checksum(o.b), 4);
    return o.b;
}

ReplayFile::ReadResult ReplayFile::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kMagic.size() + 2 || !std::equal(kMagic.begin(), kMagic.end(), bytes.begin()))
        return Refuse("not a castlewatch replay");
    if (bytes.size() > kMaxFileSize) return Refuse("too large to be a replay");
    In in{bytes, kMagic.size()};
    // Judged before the checksum, so a replay from a newer format is reported as such and not as
    // damaged.
    const auto version = static_cast<std::uint16_t>(in.U(2));
    if (version < kOldestFormatVersion || version > kFormatVersion)
        return Refuse("a replay of format " + std::to_string(version) + "; this game reads formats " +
                      std::to_string(kOldestFormatVersion) + " to " + std::to_string(kFormatVersion) +
                      (version > kFormatVersion ? " (made by a newer game)" : " (an old replay)"));
    // Ten bytes of header plus four of checksum: this keeps the subtraction below from wrapping
    // and the reader's position inside the body.
    if (bytes.size() < kMagic.size() + 2 + 4) return Refuse("damaged: cut short");
    const std::span<const std::uint8_t> body = bytes.first(bytes.size() - 4);
    In tail{bytes, bytes.size() - 4};
    if (Checksum(body) != tail.U(4))
        return Refuse("damaged: its checksum does not match (cut short or altered)");
    // The body starts where the whole file does, so the position after the version still holds;
    // only the checksum is now out of reach.
    in.b = body;

    ReplayFile f;
    const auto gv = in.Blob(256);
    f.gameVersion.assign(gv.begin(), gv.end());
    f.level = static_cast<int>(static_cast<std::int32_t>(in.U(4)));
    f.seed = in.U(8);
    const auto cap = static_cast<std::uint32_t>(in.U(4));
    std::memcpy(&f.maxSeconds, &cap, sizeof cap);
    // Format 1 has no such byte, so network stays unset. Encoding that replay again writes format
    // 2 with the mark for unknown.
    if (version >= 2) {
        const auto net = in.U(1);
        if (net > 2) return Refuse("damaged: a bad network mark");
        if (net < 2) f.network = net == 1;
    }
    const auto rec = in.Blob(kMaxRecordSize);
    f.record.assign(rec.begin(), rec.end());
    const auto events = in.Blob(kMaxFileSize);
    f.frames = static_cast<std::uint32_t>(in.U(4));
    f.stateHash = in.U(8);
    // Catches both a field that ran short and bytes left over after the last one.
    if (!in.ok || in.at != body.size()) return Refuse("damaged: its parts do not add up");
    // The level itself is checked by whoever plays it, against the levels there are.
    if (f.level < 1 || f.level > kMaxLevel) return Refuse("damaged: no map level " + std::to_string(f.level));
    // Written as a negated comparison so that NaN, which fails every ordered comparison, is
    // refused along with negative caps.
    if (!(f.maxSeconds >= 0) || !std::isfinite(f.maxSeconds)) return Refuse("damaged: a bad time cap");
    const GameInfosStream::ReadResult r = GameInfosStream::Read(f.record);
    if (r.status != GameInfosStream::ReadResult::Status::Ok)
        return Refuse("damaged: the saved record in it does not read (" + r.message + ")");
    std::string why;
    if (!eng::InputRecording::Decode(events, f.input, &why))
        return Refuse("damaged: its input does not read (" + why + ")");
    // An event on the final frame count itself is still accepted; only a later one is refused.
    if (!f.input.events.empty() && f.input.events.back().frame > f.frames)
        return Refuse("damaged: input after its last frame");
    return {std::move(f), {}};
}

ReplayFile::ReadResult ReplayFile::Load(const std::string& path) {
    // Non-blocking, so a named pipe at the path is refused rather than waited on for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return Refuse(path + (errno == ENOENT ? ": no such file" : ": " + std::string(std::strerror(errno))));
    struct stat st;
    std::vector<std::uint8_t> bytes;
    std::string why;
    // Type and size are taken from the open descriptor, so they describe the file that is then
    // read, even if the path is replaced meanwhile. The size is checked before memory is set aside
    // for it.
    if (::fstat(fd, &st) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why = std::string("it is ") + eng::SafeFile::KindOf(st.st_mode) + ", not a replay file";
    } else if (static_cast<std::uint64_t>(st.st_size) > kMaxFileSize) {
        why = "too large to be a replay";
    } else {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t got = 0;
        // One read may return fewer bytes than asked, so it repeats until the buffer is full. An
        // interrupted call is tried again, and a zero means the file ended before the size
        // measured above.
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = n < 0 ? std::strerror(errno) : "it shrank while being read";
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!why.empty()) return Refuse(path + ": " + why);
    ReadResult r = Decode(bytes);
    if (!r.file) r.error = path + ": " + r.error;
    return r;
}

// The error pointer may be null, and the string is left untouched on success.
bool ReplayFile::Save(const std::string& path, std::string* error) const {
    std::string why;
    if (eng::SafeFile::Write(path, Encode(), why)) return true;
    if (error) *error = why;
    return false;
}

// Versions must match exactly; no ordering between them is considered.
std::string ReplayFile::Playable() const {
    if (gameVersion == kGameVersion) return {};
    return "recorded by " + gameVersion + ", and this is " + std::string(kGameVersion) +
           ": its frames would not play out the same";
}
