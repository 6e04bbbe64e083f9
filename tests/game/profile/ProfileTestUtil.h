#pragma once
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "game/profile/GameInfos.h"
#include "tests/game/profile/ProfileSandbox.h"

namespace profile_test {

using Bytes = std::vector<std::uint8_t>;

// Appends text as raw bytes, so hand-written streams can spell names out.
inline void Append(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }
inline void Append(Bytes& out, std::initializer_list<std::uint8_t> bytes) { out.insert(out.end(), bytes); }

// A profile with every field away from its default, so a round trip that drops or swaps
// a field shows.
inline GameInfos FullProfile() {
    auto stars = std::make_shared<std::vector<std::int32_t>>(75);
    for (int i = 0; i < 75; ++i) (*stars)[i] = i % 4;
    auto flags = [](std::initializer_list<bool> v) { return std::make_shared<std::vector<bool>>(v); };
    return GameInfos(37, 123456, 42, stars, 0.25f, 0.8f, 3, 4, 5, 6, 7, 8, 1234.5f, 5,
                     flags({true, true, false, true, false, true}), 9, 1, 2, 3, 4, 10,
                     flags({true, false, true, false, false, true}), "GORIG",
                     flags({true, true, true, false, false, false, false, true}), "SWORD8",
                     flags({false, true, false, false, false, false, true}), "HELMET7",
                     flags({true, false, false, false, true}), "ARMOR5",
                     flags({false, false, true, false, false}), "BOOT3",
                     flags({false, false, false, true, false}), "GLOVE4");
}

Bytes ReadFile(const std::string& path);
void WriteFile(const std::string& path, const Bytes& bytes);

}  // namespace profile_test
