/*
 * Hands SharedLibrary::Open the library's file name and the symbol list that fills the function
 * members.
 */
#include "engine/ui/TtfLibrary.h"

namespace eng {

const TtfLibrary* TtfLibrary::Get(std::string* error) {
    return SharedLibrary::Open<TtfLibrary>(
        "libSDL2_ttf-2.0.so.0",
        [](TtfLibrary& t) { return std::vector<SharedLibrary::Symbol>{CW_TTF_FUNCTIONS(CW_LIBRARY_SYMBOL)}; },
        error);
}

}  // namespace eng
