#include "engine/core/SdlLibrary.h"

#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"

namespace eng {

namespace {
std::atomic<bool> opened{false};
}  // namespace

const SdlLibrary* SdlLibrary::Get(std::string* error) {
    const SdlLibrary* sdl = SharedLibrary::Open<SdlLibrary>(
        "libSDL2-2.0.so.0",
        [](SdlLibrary& t) { return std::vector<SharedLibrary::Symbol>{CW_SDL_FUNCTIONS(CW_LIBRARY_SYMBOL)}; },
        error);
    if (sdl && !opened.load(std::memory_order_relaxed)) opened.store(true, std::memory_order_relaxed);
    return sdl;
}

void SdlLibrary::Quit() {
    // Asking for the table here would load SDL only to shut it down again.
    if (opened.load(std::memory_order_relaxed)) Get()->SDL_Quit();
}

const SdlLibrary& Sdl() {
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) {
        // Every way in checks Get first; reaching here is a bug, and a clear stop beats a crash.
        std::string why;
        SdlLibrary::Get(&why);
        Log::Error(why);
        std::_Exit(1);
    }
    return *sdl;
}

}  // namespace eng
