// Any bytes must come back from the reader as a replay or a refusal with a reason; a replay
// that reads must write out as the same bytes. Each input is read as it is and again with its
// checksum put right, so the fuzzer gets past the checksum to the parts behind it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/replay/ReplayFile.h"

namespace {
void Read(std::span<const std::uint8_t> bytes) {
    const ReplayFile::ReadResult r = ReplayFile::Decode(bytes);
    if (r.file) {
        const std::vector<std::uint8_t> again = r.file->Encode();
        const ReplayFile::ReadResult back = ReplayFile::Decode(again);
        if (!back.file || back.file->Encode() != again) __builtin_trap();
    } else if (r.error.empty()) {
        __builtin_trap();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Read({data, size});
    if (size < 14) return 0;
    std::vector<std::uint8_t> fixed(data, data + size);
    const std::uint32_t crc = ReplayFile::Checksum(std::span(fixed).first(size - 4));
    for (int i = 0; i < 4; ++i) fixed[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    Read(fixed);
    return 0;
}
