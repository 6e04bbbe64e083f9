/*
 * Checks the replay format by encoding a sample, altering either the object or its bytes, and
 * decoding the result. Edits made to the object before encoding get a matching checksum, so they
 * test the checks on content. Edits made to the bytes break the checksum unless it is computed
 * again, so the tests that must get past it reseal the buffer first. A refused file leaves the
 * result without a value and gives a reason in its error text, which the tests match by a
 * fragment. The last test goes through the disk instead of a buffer.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "game/profile/Constants.h"
#include "game/replay/ReplayFile.h"

namespace {

using Type = eng::InputEvent::Type;

// Builds the same valid replay on each call, so tests can edit one copy and compare with another.
// Its parts must agree: binding indexes 0 and 1 fit the two names, and the last event, at frame
// 300, is inside the 301 frames. It also covers two events in one frame and the largest 16-bit
// coordinate, 65535.
ReplayFile Sample() {
    ReplayFile f;
    f.level = 12;
    f.seed = 0x1234'5678'9abc'def0ull;
    f.maxSeconds = 90;
    f.SetRecord(Constants().GetDefaultGameInfos());
    f.input.bindings = {"MoveRight", "Jump"};
    f.input.events = {
        {.frame = 2, .type = Type::BindingDown, .index = 0},
        {.frame = 2,
         .type = Type::PointerDown,
         .kind = eng::PointerKind::Touch,
         .pointerId = 3,
         .x = 65535,
         .y = 100},
        {.frame = 9,
         .type = Type::PointerMove,
         .kind = eng::PointerKind::Touch,
         .pointerId = 3,
         .x = 40000,
         .y = 0},
        {.frame = 40, .type = Type::PointerCancel, .pointerId = eng::kAllPointers},
        {.frame = 41, .type = Type::WidgetDown, .index = 17},
        {.frame = 300, .type = Type::BindingUp, .index = 1},
    };
    f.frames = 301;
    f.stateHash = 0xfeedfacecafebeefull;
    return f;
}

TEST(ReplayFile, WritesAndReadsBackEveryPart) {
    const ReplayFile f = Sample();
    const ReplayFile::ReadResult r = ReplayFile::Decode(f.Encode());
    ASSERT_TRUE(r.file) << r.error;
    EXPECT_EQ(r.file->gameVersion, ReplayFile::kGameVersion);
    EXPECT_EQ(r.file->level, 12);
    EXPECT_EQ(r.file->seed, f.seed);
    EXPECT_EQ(r.file->maxSeconds, 90.0f);
    EXPECT_EQ(r.file->record, f.record);
    EXPECT_TRUE(r.file->Record()->SameValues(Constants().GetDefaultGameInfos()));
    EXPECT_EQ(r.file->input, f.input);
    EXPECT_EQ(r.file->frames, 301u);
    EXPECT_EQ(r.file->stateHash, f.stateHash);
    EXPECT_EQ(r.file->Playable(), "");
}

TEST(ReplayFile, EventsTakeAFewBytesEach) {
    ReplayFile f = Sample();
    f.input.events.clear();
    // A press and a release every half second for five minutes.
    for (std::uint32_t frame = 1; frame < 5 * 60 * 60; frame += 30) {
        f.input.events.push_back({.frame = frame, .type = Type::BindingDown, .index = 1});
        f.input.events.push_back({.frame = frame + 6, .type = Type::BindingUp, .index = 1});
    }
    f.frames = 5 * 60 * 60;
    // The loop makes 600 presses and 600 releases. 8192 bytes over 1200 events is under seven
    // bytes each, with the header and the save record included.
    EXPECT_LT(f.Encode().size(), 8u * 1024);
}

TEST(ReplayFile, RefusesWhatItCannotPlayWithAClearReason) {
    const std::vector<std::uint8_t> good = Sample().Encode();
    // Edits a fresh copy each time, so no case sees another's damage. The checksum is left stale
    // on purpose: byte 8, the low byte of the format number after the eight-byte magic, must be
    // judged before the checksum, or the format cases would report the wrong reason.
    auto edited = [&good](const std::function<void(std::vector<std::uint8_t>&)>& edit) {
        std::vector<std::uint8_t> b = good;
        edit(b);
        return b;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"empty", {}, "not a castlewatch replay"},
        {"a save file", edited([](auto& b) {
             b.assign({0, 1, 0, 0, 0, 0xff, 0xff});
         }),
         "not a castlewatch replay"},
        {"an old format", edited([](auto& b) { b[8] = 0; }), "an old replay"},
        {"a newer format", edited([](auto& b) { b[8] = 9; }), "made by a newer game"},
        {"one byte altered", edited([](auto& b) { b[b.size() / 2] ^= 0x10; }), "checksum"},
        {"cut short", edited([](auto& b) { b.erase(b.end() - 7, b.end()); }), "checksum"},
        {"magic only", edited([](auto& b) { b.resize(10); }), "cut short"},
    };
    for (const Case& c : cases) {
        const ReplayFile::ReadResult r = ReplayFile::Decode(c.bytes);
        EXPECT_FALSE(r.file) << c.name;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.name << ": " << r.error;
    }
}

// Bitwise CRC-32 with the reflected polynomial, kept apart from the format's own code so that the
// two check each other. Empty input gives 0.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::uint8_t b : bytes) {
        c ^= b;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// The bytes with the checksum made right again.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> b) {
    // The last four bytes are the old checksum and must not be counted in the new one. It is
    // stored low byte first: 0x11223344 is appended as 44 33 22 11. The buffer must hold at least
    // four bytes.
    b.resize(b.size() - 4);
    const std::uint32_t crc = Crc32(b);
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return b;
}

TEST(ReplayFile, CarriesTheNetworkAndReadsTheFormatWithoutIt) {
    for (const std::optional<bool> network :
         {std::optional<bool>(true), std::optional<bool>(false), std::optional<bool>()}) {
        ReplayFile f = Sample();
        f.network = network;
        const ReplayFile::ReadResult r = ReplayFile::Decode(f.Encode());
        ASSERT_TRUE(r.file) << r.error;
        EXPECT_EQ(r.file->network, network);
    }
    // Format 1: the same bytes without the network mark.
    ReplayFile f = Sample();
    f.network = true;
    std::vector<std::uint8_t> b = f.Encode();
    // Offset of the network byte: 30 fixed bytes plus the version text. A version of 17 characters
    // would put it at 47.
    const std::size_t mark = 8 + 2 + 4 + f.gameVersion.size() + 4 + 8 + 4;
    // Stops the test if the header's layout has shifted, before the wrong byte is cut out below.
    ASSERT_EQ(b[mark], 1);
    std::vector<std::uint8_t> old = b;
    old.erase(old.begin() + static_cast<long>(mark));
    old[8] = 1;
    const ReplayFile::ReadResult r1 = ReplayFile::Decode(Resealed(old));
    ASSERT_TRUE(r1.file) << r1.error;
    // Tests whether the optional holds a value at all, so a stored false would fail here too.
    EXPECT_FALSE(r1.file->network) << "unknown: the machine's own";
    EXPECT_EQ(r1.file->input, f.input);

    // Neither 0 nor 1. Resealing makes the mark itself the reason for refusal, not the checksum.
    b[mark] = 7;
    const ReplayFile::ReadResult bad = ReplayFile::Decode(Resealed(b));
    EXPECT_FALSE(bad.file);
    EXPECT_NE(bad.error.find("network"), std::string::npos) << bad.error;
}

// Each edit contradicts the rest of the sample: index 5 with two names, or 10 frames with events
// up to frame 300. Encode writes them without complaint, so Decode has to notice.
TEST(ReplayFile, InputThatDoesNotAddUpIsRefusedEvenWithAGoodChecksum) {
    struct Case {
        const char* name;
        std::function<void(ReplayFile&)> edit;
    } cases[] = {
        {"a binding index past the names", [](ReplayFile& f) { f.input.events[0].index = 5; }},
        {"input after the last frame", [](ReplayFile& f) { f.frames = 10; }},
        {"a record that is no save",
         [](ReplayFile& f) {
             f.record = {1, 2, 3};
         }},
        {"no such level", [](ReplayFile& f) { f.level = 0; }},
    };
    for (const Case& c : cases) {
        ReplayFile f = Sample();
        c.edit(f);
        const ReplayFile::ReadResult r = ReplayFile::Decode(f.Encode());
        EXPECT_FALSE(r.file) << c.name;
        EXPECT_NE(r.error.find("damaged"), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(ReplayFile, AnotherGameVersionReadsButIsNotPlayable) {
    ReplayFile f = Sample();
    f.gameVersion = "castlewatch 0.9.0";
    const ReplayFile::ReadResult r = ReplayFile::Decode(f.Encode());
    // Decoding accepts a foreign version; only Playable turns it down, with a reason where a
    // playable file gives an empty string.
    ASSERT_TRUE(r.file) << r.error;
    EXPECT_NE(r.file->Playable().find("recorded by castlewatch 0.9.0"), std::string::npos);
}

TEST(ReplayFile, SavesWholeAndNamesTheFileOnLoadErrors) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("cw-replay-file-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "a.cwreplay").string();
    std::string error;
    ASSERT_TRUE(Sample().Save(path, &error)) << error;
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));
    ReplayFile::ReadResult r = ReplayFile::Load(path);
    ASSERT_TRUE(r.file) << r.error;
    EXPECT_EQ(r.file->input, Sample().input);

    r = ReplayFile::Load((dir / "missing.cwreplay").string());
    EXPECT_FALSE(r.file);
    EXPECT_NE(r.error.find("missing.cwreplay: no such file"), std::string::npos) << r.error;
    // The parent directory does not exist, so Save must return false and fill in the error.
    EXPECT_FALSE(Sample().Save((dir / "no-dir" / "x").string(), &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
