#pragma once
#include <string>
#include <string_view>

struct _TTF_Font;

namespace eng {

enum class FontStyle { Normal, Bold };

// Opened fonts by file and pixel size, kept for the whole run (a handful of sizes).
// Opens SDL_ttf on first use; no window or renderer needed.
namespace FontCache {
// DejaVu Sans from fonts-dejavu-core (the Bold file for bold).
std::string DefaultFontPath(FontStyle style);
// The font at `pixelSize`, or nullptr if it cannot be opened (logged once per file).
_TTF_Font* Get(FontStyle style, int pixelSize);
// Uses another font file for a style (tests, shipped fonts). Clears cached fonts of that style.
void SetFontPath(FontStyle style, std::string path);
// Changes whenever a font file is swapped, so texts raster again.
int generation();
}  // namespace FontCache

}  // namespace eng
