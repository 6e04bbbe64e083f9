#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/GameInfos.h"

// The save file's bytes: one object-graph stream whose root is a GameInfos.
class GameInfosStream {
public:
    static constexpr std::string_view kClassName = "GameInfos";
    // Any assembly-style name will do; readers look only at the class name.
    static constexpr std::string_view kLibraryName =
        "Castlewatch, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    struct WriteOptions {
        // A string that repeats ("N.A" for every empty slot) is written once and referred to
        // afterwards; without sharing, every string is its own record.
        bool shareStrings = true;
    };
    static std::vector<std::uint8_t> Write(const GameInfos& infos, WriteOptions options);
    static std::vector<std::uint8_t> Write(const GameInfos& infos) { return Write(infos, WriteOptions{}); }

    struct ReadResult {
        enum class Status { Ok, Foreign, Malformed };
        Status status = Status::Malformed;
        std::optional<GameInfos> infos;  // set when Ok
        std::string message;             // why not, when not Ok
    };
    // Accepts strings inline or as references, arrays as references, inline or null, members
    // in any order, and ids in any order; a stream whose root is not a GameInfos is Foreign.
    // A stream laid out the way Write lays it out is read directly; any other goes through
    // the general reader.
    static ReadResult Read(std::span<const std::uint8_t> bytes);

    // The two ways Read has, public so tests can hold them against each other. The direct
    // one knows only Write's layout (any library name, strings shared or not, null members)
    // and answers nothing for every other stream, valid or not; what it does read, the
    // general reader reads the same.
    static std::optional<GameInfos> ReadOwnLayout(std::span<const std::uint8_t> bytes);
    static ReadResult ReadAnyLayout(std::span<const std::uint8_t> bytes);
};
