// cw_art_index: writes the index of the art's sizes into a content folder, or checks it.
//   cw_art_index CONTENT_DIR           (re)writes CONTENT_DIR/Graphic/art-sizes.tsv
//   cw_art_index --check CONTENT_DIR   exit 1, naming the file, if it is not what the art gives
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/SafeFile.h"
#include "engine/render/ArtIndex.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: cw_art_index [--check] CONTENT_DIR\n");
        return 2;
    }
    const std::string root = argv[argc - 1];
    const std::string file = root + "/" + eng::ArtIndex::kFileName;
    const std::string made = eng::ArtIndex::Make(root);
    if (check) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (text.str() == made) return 0;
        std::fprintf(stderr, "cw_art_index: %s is not what the art gives; run cw_art_index %s\n",
                     file.c_str(), root.c_str());
        return 1;
    }
    std::string error;
    if (!eng::SafeFile::Write(file, made, error)) {
        std::fprintf(stderr, "cw_art_index: cannot write %s\n", error.c_str());
        return 1;
    }
    return 0;
}
