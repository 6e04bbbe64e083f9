// The art's sizes: the root tag of an SVG file, read without parsing the document, and the
// content's index of them (content/Graphic/art-sizes.tsv).
#include <cmath>
#include <string>

#include "engine/render/ArtIndex.h"
#include "engine/render/SvgDocument.h"
#include "fuzz/content/FuzzContentCommon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::optional<eng::SvgHeader> h = eng::SvgDocument::ReadHeader(AsText(data, size))) {
        // Whatever a header says, what comes out is a size a sprite can be given.
        if (!(h->size.x > 0) || !(h->size.y > 0) || !std::isfinite(h->size.x) || !std::isfinite(h->size.y) ||
            !(h->pixelsPerUnit > 0) || !std::isfinite(h->pixelsPerUnit))
            __builtin_trap();
    }
    std::string error;
    if (const std::optional<eng::ArtIndex> index = eng::ArtIndex::Parse(AsText(data, size), error)) {
        if (!error.empty()) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
