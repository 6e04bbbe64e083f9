/*
 * Opens font files through SDL_ttf and keeps each opened font under its style and pixel size, so
 * repeated requests share one handle. The state is a function-local static, created on first use
 * and shared by the functions that look up or swap fonts. A request first makes sure SDL_ttf has
 * started, then looks in the map, and opens the file only on a miss. Swapping a style's file
 * closes that style's fonts and raises the generation number.
 */
#include "engine/ui/FontCache.h"

#include <map>
#include <set>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SdlLibrary.h"
#include "engine/ui/TtfLibrary.h"

namespace eng {

namespace {
struct State {
    bool tried = false;
    bool ok = false;
    std::string paths[2] = {FontCache::DefaultFontPath(FontStyle::Normal),
                            FontCache::DefaultFontPath(FontStyle::Bold)};
    std::map<std::pair<int, int>, TTF_Font*> fonts;
    std::set<std::string> reported;
    int generation = 0;
    // Fonts live for the run; closing them at exit keeps leak checkers quiet.
    ~State() {
        for (auto& [key, font] : fonts)
            if (font) TtfLibrary::Get()->TTF_CloseFont(font);
    }
};
State& S() {
    static State s;
    return s;
}
// The start is tried once per run and its result kept, so after a failure Get returns nullptr
// without loading or logging again.
bool EnsureTtf() {
    State& s = S();
    if (!s.tried) {
        s.tried = true;
        std::string why;
        // SDL_ttf's errors are SDL's, and its surfaces are freed through SDL's table.
        const TtfLibrary* ttf = SdlLibrary::Get(&why) ? TtfLibrary::Get(&why) : nullptr;
        s.ok = ttf && (ttf->TTF_WasInit() || ttf->TTF_Init() == 0);
        if (!s.ok)
            Log::Error("Text: SDL_ttf could not start: " + (ttf ? std::string(Sdl().SDL_GetError()) : why));
    }
    return s.ok;
}
}  // namespace

std::string FontCache::DefaultFontPath(FontStyle style) {
    return style == FontStyle::Bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                    : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TTF_Font* FontCache::Get(FontStyle style, int pixelSize) {
    if (pixelSize < 1 || !EnsureTtf()) return nullptr;
    State& s = S();
    const int si = style == FontStyle::Bold ? 1 : 0;
    auto key = std::make_pair(si, pixelSize);
    if (auto it = s.fonts.find(key); it != s.fonts.end()) return it->second;
    TTF_Font* f = TtfLibrary::Get()->TTF_OpenFont(s.paths[si].c_str(), pixelSize);
    if (!f && s.reported.insert(s.paths[si]).second)
        Log::Error("Text: cannot open font " + s.paths[si] + ": " + Sdl().SDL_GetError());
    // A failed open is stored as nullptr too, so that size is not tried again until SetFontPath
    // clears its style.
    s.fonts.emplace(key, f);
    return f;
}

// Pointers that Get returned for this style dangle after this call, so callers must fetch the font
// again when generation() changes.
void FontCache::SetFontPath(FontStyle style, std::string path) {
    State& s = S();
    const int si = style == FontStyle::Bold ? 1 : 0;
    for (auto it = s.fonts.begin(); it != s.fonts.end();) {
        if (it->first.first == si) {
            if (it->second) TtfLibrary::Get()->TTF_CloseFont(it->second);
            it = s.fonts.erase(it);
        } else {
            ++it;
        }
    }
    s.paths[si] = std::move(path);
    ++s.generation;
}

int FontCache::generation() { return S().generation; }

}  // namespace eng
