/*
 * Gives render tests a content folder on disk and short SVG texts to fill it with. A test writes
 * files by relative path and hands root() to the store that reads them; the folder lasts as long
 * as the TempContent object.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

// A throwaway content folder with hand-written SVGs, removed with the fixture.
class TempContent {
public:
    TempContent() {
        static int n = 0;
        // The process id keeps test programs running side by side apart, and the counter separates
        // objects within one process.
        root_ = std::filesystem::temp_directory_path() /
                ("cw-render-test-" + std::to_string(::getpid()) + "-" + std::to_string(++n));
        std::filesystem::create_directories(root_);
    }
    ~TempContent() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& rel, const std::string& text) const {
        auto p = root_ / rel;
        std::filesystem::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the file can be read once
        // Write returns.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string root() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

// Square SVG of side `px` filled with one colour ("#ff0000", opacity).
inline std::string SolidSvg(int w, int h, const std::string& fill, float opacity = 1,
                            const std::string& extra = "") {
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "' " + extra + "><rect width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "' fill='" + fill + "' fill-opacity='" + std::to_string(opacity) + "'/></svg>";
}
// Left half red, right half green: shows mirroring.
inline std::string SplitSvg(int w, int h) {
    // Use an even width: w / 2 is integer division, so 5 gives 2 + 2 and leaves a column empty.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(w) + "' height='" +
           std::to_string(h) + "'><rect width='" + std::to_string(w / 2) + "' height='" + std::to_string(h) +
           "' fill='#ff0000'/><rect x='" + std::to_string(w / 2) + "' width='" + std::to_string(w / 2) +
           "' height='" + std::to_string(h) + "' fill='#00ff00'/></svg>";
}
