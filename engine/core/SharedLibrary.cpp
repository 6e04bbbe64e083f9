#include "engine/core/SharedLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <mutex>

namespace eng::SharedLibrary {

bool Load(const char* soname, const std::vector<Symbol>& symbols, std::string& error) {
#ifdef __EMSCRIPTEN__
    // Linked in: the table filled itself (CW_LIBRARY_MEMBER).
    (void)soname, (void)symbols, (void)error;
    return true;
#else
    // dlerror's text is per thread but one call can still see another's; keep them apart.
    static std::mutex m;
    std::lock_guard lock(m);
    // Lazy binding: of a big library's functions the game calls a few.
    void* lib = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (!lib) {
        const char* why = dlerror();
        error = std::string("cannot load ") + soname + ": " + (why ? why : "not found");
        return false;
    }
    for (const Symbol& s : symbols) {
        dlerror();
        *s.slot = dlsym(lib, s.name);
        if (!*s.slot) {
            error = std::string(soname) + " has no " + s.name;
            for (const Symbol& c : symbols) *c.slot = nullptr;
            return false;
        }
    }
    return true;
#endif
}

}  // namespace eng::SharedLibrary
