#pragma once
#include <cstdint>

// The hash a replay is checked against: the running level's field (the knight, the castle,
// every enemy's place and health, coins and waves) `frames` frames after it was built. The
// window's recorder stores it, the headless level run recomputes it, so both read it here.
std::uint64_t FieldHash(int frames);
