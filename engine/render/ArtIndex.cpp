/*
 * Writes and reads a tab-separated table of SVG sizes. Make walks the Graphic folder, reads each
 * picture's header and emits sorted lines; Parse checks such text line by line and fills the map
 * that Find searches. The two must agree on the order of the six fields, and the same art must
 * give the same bytes, because the index is checked by comparing whole texts.
 */
#include "engine/render/ArtIndex.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Numbers.h"

namespace eng {

namespace {

// The leading "#" is what makes Parse skip this line.
constexpr std::string_view kHeading = "# art sizes: path, width, height, pivot x, pivot y, pixels per unit";

// Refuses infinity and NaN as well as bad text, and leaves `out` unchanged on failure.
bool Number(std::string_view text, float& out) {
    float v = 0;
    if (!ParseFloat(text, v) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string Text(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.9g", static_cast<double>(v));  // reads back as the same float
    return b;
}

}  // namespace

std::optional<ArtIndex> ArtIndex::Parse(std::string_view text, std::string& error) {
    ArtIndex index;
    int lineNo = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        std::string_view field[6];
        int n = 0;
        // Ends at six fields or when the line runs out. "a", "1", "2" alone stop at n = 3, while
        // further text after the sixth field stays in `line`; the check below refuses both.
        for (; n < 6 && !line.empty(); ++n) {
            const auto tab = line.find('\t');
            field[n] = line.substr(0, tab);
            line = tab == std::string_view::npos ? std::string_view{} : line.substr(tab + 1);
        }
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        if (n != 6 || !line.empty()) return fail("wants six fields separated by tabs");
        if (field[0].empty() || field[0].find("..") != std::string_view::npos)
            return fail("a bad sprite path");
        SvgHeader h;
        if (!Number(field[1], h.size.x) || !Number(field[2], h.size.y) || !(h.size.x > 0) || !(h.size.y > 0))
            return fail("the size is not two numbers above 0");
        if (!Number(field[3], h.pivot.x) || !Number(field[4], h.pivot.y))
            return fail("the pivot is not two numbers");
        if (!Number(field[5], h.pixelsPerUnit) || !(h.pixelsPerUnit > 0))
            return fail("the pixels per unit are not a number above 0");
        // emplace does not overwrite, so a repeated path is reported instead of one entry silently
        // winning.
        if (!index.entries_.emplace(std::string(field[0]), h).second)
            return fail("\"" + std::string(field[0]) + "\" is listed twice");
    }
    return index;
}

std::string ArtIndex::Make(const std::string& root) {
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    std::error_code ec;
    const fs::path base(root);
    // A missing Graphic folder sets `ec` and the loop does not run, leaving an index with only its
    // heading.
    for (auto it = fs::recursive_directory_iterator(base / "Graphic", ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".svg") continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        const std::optional<SvgHeader> h = SvgDocument::ReadHeader(bytes.str());
        if (!h) continue;
        fs::path rel = fs::relative(it->path(), base, ec);
        // "Graphic/ui/a.svg" is listed as "Graphic/ui/a", with forward slashes on every platform.
        rel.replace_extension();
        lines.push_back(rel.generic_string() + "\t" + Text(h->size.x) + "\t" + Text(h->size.y) + "\t" +
                        Text(h->pivot.x) + "\t" + Text(h->pivot.y) + "\t" + Text(h->pixelsPerUnit));
    }
    // Directory iteration has no specified order; without sorting, unchanged art could give a
    // different text and fail the check.
    std::sort(lines.begin(), lines.end());
    std::string out = std::string(kHeading) + " (made by cw_art_index)\n";
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

const SvgHeader* ArtIndex::Find(std::string_view path) const {
    // The map's transparent hash and comparison let a string_view be looked up without building a
    // std::string.
    const auto it = entries_.find(path);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace eng
