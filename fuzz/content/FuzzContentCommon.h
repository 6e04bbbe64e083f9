#pragma once
// Shared by the content fuzz targets: any bytes must come back from a parser as a result or
// a refusal that says why; never a crash, a hang, a leak or unbounded memory.
#include <cstddef>
#include <cstdint>
#include <string_view>

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A refusal without a reason is a fault of its own: the user would be told nothing.
inline void Check(bool ok, bool saidWhy) {
    if (!ok && !saidWhy) __builtin_trap();
}
