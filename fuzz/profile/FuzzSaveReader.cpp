// Any bytes at all must come back from the reader as a record or a refusal, within bounded
// memory and time; a record that reads must write out and read back as itself; and the direct
// reader of our own layout may take only what the general reader reads the same.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "game/profile/GameInfosStream.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const GameInfosStream::ReadResult r = GameInfosStream::Read({data, size});
    if (r.status == GameInfosStream::ReadResult::Status::Ok) {
        if (!r.infos) __builtin_trap();
        const GameInfosStream::ReadResult again = GameInfosStream::Read(GameInfosStream::Write(*r.infos));
        if (again.status != GameInfosStream::ReadResult::Status::Ok || !again.infos->SameValues(*r.infos))
            __builtin_trap();
    } else if (r.infos || r.message.empty()) {
        __builtin_trap();
    }
    if (const std::optional<GameInfos> own = GameInfosStream::ReadOwnLayout({data, size})) {
        const GameInfosStream::ReadResult any = GameInfosStream::ReadAnyLayout({data, size});
        if (any.status != GameInfosStream::ReadResult::Status::Ok || !any.infos->SameValues(*own))
            __builtin_trap();
    }
    return 0;
}
