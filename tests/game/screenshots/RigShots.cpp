// Writes screenshots of the rig preview scenes: cw_rig_shots OUT_DIR SCENE SECONDS [SECONDS...]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/NamedScenes.h"
#include "engine/platform/Screenshot.h"
#include "game/screenshots/RigPreviewScenes.h"

// Takes one 480 by 360 picture per time argument. A failed one is reported and counted but the
// rest still run, so the exit code is 0 when all were written, 1 when some failed and 2 for too
// few arguments.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s OUT_DIR SCENE SECONDS...\n", argv[0]);
        return 2;
    }
    RegisterRigPreviewScenes();
    std::string scene = argv[2];
    std::string stem = scene;
    for (char& c : stem)
        if (c == '/') c = '_';
    int failures = 0;
    for (int i = 3; i < argc; ++i) {
        eng::ScreenshotRequest r;
        r.scene = scene;
        r.seconds = std::strtof(argv[i], nullptr);
        r.width = 480;
        r.height = 360;
        r.file = std::string(argv[1]) + "/" + stem + "@" + argv[i] + ".png";
        std::string error;
        if (!eng::TakeScreenshot(r, error)) {
            std::fprintf(stderr, "%s: %s\n", r.file.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}
