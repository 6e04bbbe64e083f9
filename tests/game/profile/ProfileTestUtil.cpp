/*
 * Reads and writes whole files as raw bytes, so tests can compare saves exactly and plant damaged
 * ones.
 */
#include "tests/game/profile/ProfileTestUtil.h"

#include <fstream>
#include <iterator>

namespace profile_test {

// A file that cannot be opened gives an empty result.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace profile_test
