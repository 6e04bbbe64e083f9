#include "engine/core/DurableFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace eng::DurableFiles {

void Commit() {
#ifdef __EMSCRIPTEN__
    // The page's glue (web/castlewatch.js) queues the copy: one runs at a time, in order.
    EM_ASM({
        if (Module.cwCommitFiles) Module.cwCommitFiles();
    });
#endif
}

}  // namespace eng::DurableFiles
