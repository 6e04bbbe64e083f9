#pragma once
#include <SDL_ttf.h>

#include <string>

#include "engine/core/SharedLibrary.h"

// What the texts call of SDL_ttf.
#define CW_TTF_FUNCTIONS(X)    \
    X(TTF_WasInit)             \
    X(TTF_Init)                \
    X(TTF_OpenFont)            \
    X(TTF_CloseFont)           \
    X(TTF_SetFontWrappedAlign) \
    X(TTF_RenderUTF8_Blended)  \
    X(TTF_RenderUTF8_Blended_Wrapped)

namespace eng {

// SDL_ttf, with the font engine and shaper under it, opened when the first text is drawn:
// a run that draws no text (headless play, the save tools) never loads it.
struct TtfLibrary {
    CW_TTF_FUNCTIONS(CW_LIBRARY_MEMBER)

    // The library, opened on the first call from any thread; null if it cannot be loaded,
    // with the reason in `error`. SDL_ttf itself is not started here (TTF_Init).
    static const TtfLibrary* Get(std::string* error = nullptr);
};

}  // namespace eng
