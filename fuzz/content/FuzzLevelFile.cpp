// The level files (content/levels/*.json).
#include "fuzz/content/FuzzContentCommon.h"
#include "game/level/LevelData.h"

// Feeds arbitrary bytes to the level parser and traps when neither a level nor an error comes
// back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LoadedLevel r = LevelData::Parse(AsText(data, size), "fuzz.json");
    Check(r.level.has_value(), !r.error.empty());
    return 0;
}
