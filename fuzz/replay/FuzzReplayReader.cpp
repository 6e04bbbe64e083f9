// Any bytes must come back from the reader as a replay or a refusal with a reason; a replay
// that reads must write out as the same bytes.
#include <cstddef>
#include <cstdint>

#include "game/replay/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ReplayFile::ReadResult r = ReplayFile::Decode({data, size});
    if (r.file) {
        const std::vector<std::uint8_t> again = r.file->Encode();
        const ReplayFile::ReadResult back = ReplayFile::Decode(again);
        if (!back.file || back.file->Encode() != again) __builtin_trap();
    } else if (r.error.empty()) {
        __builtin_trap();
    }
    return 0;
}
