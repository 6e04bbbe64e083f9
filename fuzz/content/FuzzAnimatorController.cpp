// The animator controllers (content/animation/*.controller.json).
#include "engine/animation/AnimatorController.h"
#include "fuzz/content/FuzzContentCommon.h"

// Feeds arbitrary bytes to the animator controller parser under a made-up file name and traps if
// no controller and no error come back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const eng::AnimatorController::LoadResult r =
        eng::AnimatorController::Parse(AsText(data, size), "fuzz.controller.json");
    Check(r.controller != nullptr, !r.error.empty());
    return 0;
}
