// The sound recipes (content/audio/*.json).
#include "engine/audio/SoundRecipe.h"
#include "fuzz/content/FuzzContentCommon.h"

// Feeds arbitrary bytes to the sound recipe parser and traps when it returns no recipe and leaves
// the error empty.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::optional<eng::SoundRecipe> r = eng::SoundRecipe::Parse(AsText(data, size), error);
    Check(r.has_value(), !error.empty());
    return 0;
}
