#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/InputRecording.h"
#include "game/profile/GameInfos.h"

// One level as played: the level, the seed of the game's random stream, the saved record
// the level started from and every button event per frame, then how it ended (frames run
// and the state hash) so a replay can tell whether it came out the same.
//
// Bytes: "CWREPLAY", the format version (uint16), the game version, the level, the seed,
// the time cap, whether the network was there (format 2 on), the record as the save file
// holds it, the input, frames, hash; a CRC-32 of all of it last. Integers little-endian.
struct ReplayFile {
    static constexpr std::uint16_t kFormatVersion = 2;
    // Format 1 lacks the network; it reads as unknown.
    static constexpr std::uint16_t kOldestFormatVersion = 1;
    // The frames of a recording play the same only in the build of the game that made it.
    static constexpr std::string_view kGameVersion = "castlewatch 1.0.0";
    // A level of an hour is far larger than any we make; a bigger file is not one of ours.
    static constexpr std::size_t kMaxFileSize = 4u << 20;

    std::string gameVersion{kGameVersion};
    int level = 1;
    std::uint64_t seed = 1;
    // Game seconds after which the run was called off (0: none).
    float maxSeconds = 0;
    // Whether the machine had a network when the level started: the revive video and the
    // ads load only with one, so a replay answers the same. Unset: the player's machine.
    std::optional<bool> network;
    std::vector<std::uint8_t> record;  // the save file's bytes at the level's start
    eng::InputRecording input;
    std::uint32_t frames = 0;
    std::uint64_t stateHash = 0;

    // The record, or nothing when `record` does not read as a GameInfos.
    std::optional<GameInfos> Record() const;
    void SetRecord(const GameInfos& g);

    std::vector<std::uint8_t> Encode() const;
    struct ReadResult;
    // Any bytes come back as a replay or a refusal saying what is wrong (not a replay, a
    // format of another version, damaged); a replay of another game version is read, and
    // the caller decides (see Playable).
    static ReadResult Decode(std::span<const std::uint8_t> bytes);

    static ReadResult Load(const std::string& path);
    // Whole or not at all, and never into what is not a regular file (eng::SafeFile).
    bool Save(const std::string& path, std::string* error) const;
    // The CRC-32 that ends the file, over everything before it.
    static std::uint32_t Checksum(std::span<const std::uint8_t> bytes);

    // Empty when this build can play the replay; else why not.
    std::string Playable() const;
};

struct ReplayFile::ReadResult {
    std::optional<ReplayFile> file;
    std::string error;  // why not, when there is no file
};
