/*
 * Opens librsvg through SharedLibrary, listing by macro the functions that SvgDocument calls,
 * cairo's and GLib's included.
 */
#include "engine/render/SvgLibrary.h"

namespace eng {

const SvgLibrary* SvgLibrary::Get(std::string* error) {
    return SharedLibrary::Open<SvgLibrary>(
        "librsvg-2.so.2",
        [](SvgLibrary& t) { return std::vector<SharedLibrary::Symbol>{CW_SVG_FUNCTIONS(CW_LIBRARY_SYMBOL)}; },
        error);
}

}  // namespace eng
