/*
 * Reads size, pivot and scale from SVG bytes and passes parsing and drawing on to SvgBackend. A
 * plain text scan of the root tag supplies the metadata for both ReadHeader and Parse, so the two
 * agree on it. A document owns its backend handle from Parse until its destructor.
 */
#include "engine/render/SvgDocument.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/render/SvgBackend.h"

namespace eng {
namespace {

// Value of attribute `name` inside the root <svg ...> tag, or empty.
std::string_view RootAttribute(std::string_view text, std::string_view name) {
    std::size_t open = text.find("<svg");
    if (open == std::string_view::npos) return {};
    std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) return {};
    std::string_view tag = text.substr(open, close - open);
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string_view::npos) {
        // Whitespace must come before the name, so a search for "width" passes over the end of
        // stroke-width="2" and goes on to the real width.
        bool boundary = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' ||
                                   tag[at - 1] == '\r');
        std::size_t eq = at + name.size();
        if (boundary && eq + 1 < tag.size() && tag[eq] == '=' &&
            (tag[eq + 1] == '"' || tag[eq + 1] == '\'')) {
            char quote = tag[eq + 1];
            std::size_t end = tag.find(quote, eq + 2);
            if (end == std::string_view::npos) return {};
            return tag.substr(eq + 2, end - eq - 2);
        }
        at = eq;
    }
    return {};
}

struct UnpremultiplyTable {
    std::array<std::uint8_t, 256 * 256> v;
    UnpremultiplyTable() {
        for (int a = 0; a < 256; ++a)
            for (int c = 0; c < 256; ++c) {
                // Adding a / 2 rounds to nearest: a = 128, c = 64 gives (16320 + 64) / 128 = 128.
                // A colour above its alpha would pass 255 and is clamped.
                int out = a == 0 ? 0 : (c * 255 + a / 2) / a;
                v[a * 256 + c] = static_cast<std::uint8_t>(out > 255 ? 255 : out);
            }
    }
};

}  // namespace

void Unpremultiply(std::span<std::uint32_t> argb) {
    // Built once, on the first call; C++ makes that initialization safe when several threads
    // arrive together.
    static const UnpremultiplyTable table;
    for (std::uint32_t& p : argb) {
        std::uint32_t a = p >> 24;
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        const std::uint8_t* row = &table.v[a * 256];
        std::uint32_t r = row[(p >> 16) & 0xFF], g = row[(p >> 8) & 0xFF], b = row[p & 0xFF];
        p = (a << 24) | (r << 16) | (g << 8) | b;
    }
}

namespace {

// "150" or "150px": a length in pixels. Anything else (units, percentages) is left to librsvg.
bool PlainPixels(std::string_view text, float& out) {
    if (text.ends_with("px")) text.remove_suffix(2);
    if (text.empty() || text.size() > 32) return false;
    // strtof needs a terminating zero, which a view into the file does not have.
    const std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // The whole text must be used up, so "50%" and "10em" are refused. strtof also accepts "inf"
    // and "nan"; the last two tests reject those.
    return end == s.c_str() + s.size() && out > 0 && std::isfinite(out);
}

void ReadMetadata(std::string_view bytes, Vec2& pivot, float& pixelsPerUnit) {
    if (auto text = RootAttribute(bytes, "data-pivot"); !text.empty()) {
        std::string s(text);
        char* end = nullptr;
        float px = std::strtof(s.c_str(), &end);
        char* end2 = nullptr;
        float py = std::strtof(end, &end2);
        // The second number is read from where the first stopped, and both must be present: "0.5
        // 0" sets the pivot, "0.5" alone leaves the caller's default.
        if (end != s.c_str() && end2 != end) pivot = {px, py};
    }
    if (auto text = RootAttribute(bytes, "data-ppu"); !text.empty()) {
        float v = std::strtof(std::string(text).c_str(), nullptr);
        // Text that is no number reads as 0 and keeps the default too.
        if (v > 0) pixelsPerUnit = v;
    }
}

}  // namespace

std::optional<SvgHeader> SvgDocument::ReadHeader(std::string_view bytes) {
    SvgHeader header;
    if (!PlainPixels(RootAttribute(bytes, "width"), header.size.x) ||
        !PlainPixels(RootAttribute(bytes, "height"), header.size.y))
        return std::nullopt;
    ReadMetadata(bytes, header.pivot, header.pixelsPerUnit);
    return header;
}

std::unique_ptr<SvgDocument> SvgDocument::Parse(std::string_view bytes, std::string* error) {
    // Stays 100 x 100 when the backend finds no size in the file.
    Vec2 size{100, 100};
    void* handle = SvgBackend::Parse(bytes, size, error);
    if (!handle) return nullptr;
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<SvgDocument> doc(new SvgDocument());
    doc->handle_ = handle;
    doc->size_ = size;
    ReadMetadata(bytes, doc->pivot_, doc->pixelsPerUnit_);
    return doc;
}

SvgDocument::~SvgDocument() {
    if (handle_) SvgBackend::Free(handle_);
}

bool SvgDocument::Rasterize(int w, int h, std::vector<std::uint32_t>& argb, std::string* error) const {
    return SvgBackend::Rasterize(handle_, w, h, argb, error);
}

}  // namespace eng
