// The character rigs (content/Graphic/Rigs/*.json).
#include "fuzz/content/FuzzContentCommon.h"
#include "game/scenes/RigBuilder.h"

// Feeds arbitrary bytes to the rig parser and traps when it returns a null rig without an error
// text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RigBuilder::LoadResult r = RigBuilder::Parse(AsText(data, size), "fuzz.json");
    Check(r.rig != nullptr, !r.error.empty());
    return 0;
}
