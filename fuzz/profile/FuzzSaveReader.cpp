// Any bytes at all must come back from the reader as a record or a refusal, within bounded
// memory and time; and a record that reads must write out and read back as itself.
#include <cstddef>
#include <cstdint>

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
    return 0;
}
