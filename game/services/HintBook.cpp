/*
 * Keeps one in-memory list of seen hints and mirrors it to a JSON file while keeping is on. Seen
 * and MarkSeen both go through Current, which reloads the list when the save's directory has
 * changed, so neither needs a load call first. The shared book has no locking, so calls belong on
 * one thread.
 */
#include "game/services/HintBook.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "game/profile/SaveLoadSystem.h"

namespace HintBook {
namespace {

struct Book {
    std::string path;  // the file these hints were read from
    std::vector<std::string> seen;
    bool warned = false;
};

bool keeping = false;

Book& TheBook() {
    static Book book;
    return book;
}

Book& Current() {
    Book& b = TheBook();
    const std::string path = Path();
    if (b.path == path) return b;
    // The path is recorded before the read, so a missing or malformed file is tried once, not
    // again on each Seen call.
    b.path = path;
    b.seen.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return b;
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_object() && doc.contains("shown") && doc["shown"].is_array())
        for (const auto& v : doc["shown"])
            if (v.is_string()) b.seen.push_back(v.get<std::string>());
    return b;
}

bool WriteWhole(const std::string& path, const std::string& text) {
    std::string error;
    return eng::SafeFile::Write(path, text, error);
}

}  // namespace

std::string Path() {
    std::string dir = SaveLoadSystem::dataDirectory();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + kFileName;
}

bool Seen(std::string_view hint) {
    const Book& b = Current();
    return std::find(b.seen.begin(), b.seen.end(), hint) != b.seen.end();
}

void MarkSeen(std::string_view hint) {
    Book& b = Current();
    if (std::find(b.seen.begin(), b.seen.end(), hint) != b.seen.end()) return;
    b.seen.emplace_back(hint);
    if (!keeping) return;
    // The whole list is written, including hints marked while keeping was off; a hint already
    // listed has returned above and causes no write.
    nlohmann::json doc;
    doc["shown"] = b.seen;
    if (!WriteWhole(b.path, doc.dump(1) + "\n") && !b.warned) {
        b.warned = true;
        eng::Log::Warning("Hints: cannot write " + b.path + "; this run's hints will be shown again");
    }
}

void Reset() { TheBook() = Book{}; }

void SetKeeping(bool on) { keeping = on; }

}  // namespace HintBook
