// The art's sizes: the root tag of an SVG file, read without parsing the document.
#include <cmath>

#include "engine/render/SvgDocument.h"
#include "fuzz/content/FuzzContentCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::optional<eng::SvgHeader> h = eng::SvgDocument::ReadHeader(AsText(data, size))) {
        // Whatever a header says, what comes out is a size a sprite can be given.
        if (!(h->size.x > 0) || !(h->size.y > 0) || !std::isfinite(h->size.x) || !std::isfinite(h->size.y) ||
            !(h->pixelsPerUnit > 0) || !std::isfinite(h->pixelsPerUnit))
            __builtin_trap();
    }
    return 0;
}
