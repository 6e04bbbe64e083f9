#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/SvgDocument.h"

namespace eng {

// The sizes, pivots and scales of every SVG under a content folder, made when the content is
// built (cw_art_index) and checked up to date by the tests, so a run that needs only sizes
// (headless play) opens one file instead of every picture it meets.
//
// Text: a "#" comment line, then one line per file: the sprite path (no ".svg"), width,
// height, pivot x, pivot y, pixels per unit, separated by tabs.
class ArtIndex {
public:
    static constexpr const char* kFileName = "Graphic/art-sizes.tsv";

    // Nothing, with "line N: problem" in `error`, when the text is not an index.
    static std::optional<ArtIndex> Parse(std::string_view text, std::string& error);
    // The index of the content folder `root` as its files are now: every SVG under Graphic/
    // whose root tag gives its size in pixels (the others are left for the store to read).
    static std::string Make(const std::string& root);

    const SvgHeader* Find(std::string_view path) const;
    std::size_t size() const { return entries_.size(); }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SvgHeader, Hash, std::equal_to<>> entries_;
};

}  // namespace eng
