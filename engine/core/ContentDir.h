#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The one place that knows where the data the loaders read lives (art, animation, sound recipes,
// levels, key map). Nothing else builds a content path, so a moved or installed build still finds
// its data.
class ContentDir {
public:
    // What a search is given; the real one comes from the process (see Locate).
    struct Search {
        std::string given;       // --content-dir DIR; empty: not given
        std::string fromEnv;     // $CW_CONTENT_DIR; empty: not set
        std::string executable;  // the running program's path
        // Where an install keeps the content, relative to the program's folder; empty: nowhere.
        std::string installed;
        // A developer build also reads the source tree it came from, but only when the program
        // runs from inside that build's own directory: an installed or copied program never
        // reaches into the machine it was built on.
        std::string sourceTree, buildTree;
        std::vector<std::string> required;  // entries (files or non-empty folders) a complete one holds
    };
    struct Found {
        bool ok = false;
        std::string dir;    // the chosen directory, or the first place looked when none fits
        std::string error;  // one message naming every place looked and what was wrong there
    };

    // Tries, in order: the given directory, the environment's, the installed one (found from the
    // program's folder), then the source tree. A directory the user named is the only one tried, so a typo is
    // not quietly replaced by another copy; otherwise the first complete one wins.
    [[nodiscard]] static Found Find(const Search& search);

    // Finds the content for this process and uses it from now on. Returns false, with the message
    // in `error`, when no complete content directory was found.
    static bool Locate(const std::string& given, const std::vector<std::string>& required,
                       std::string& error);

    // The directory in use. Before Locate, the first existing candidate with nothing required
    // (tests and tools run from the build tree without any setup).
    static const std::string& Path();
    // Path() joined with a relative path ("audio", "input/bindings.json").
    static std::string File(std::string_view relative);
    // Uses `dir` from now on, unchecked; for start-up, before a loader holds on to Path().
    static void Use(std::string dir);

    // The entries of `required` that `dir` lacks (a folder counts only when it holds something).
    [[nodiscard]] static std::vector<std::string> Missing(const std::string& dir,
                                                          const std::vector<std::string>& required);
};

}  // namespace eng
