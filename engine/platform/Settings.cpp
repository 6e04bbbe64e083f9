/*
 * Keeps one set of values in memory and mirrors it to a JSON file. Load remembers the path and
 * fills the values through Decode; Change puts new values in, writes them through Encode and then
 * tells the listeners. The path and the damaged mark left by Load steer the next Change, which has
 * nowhere to write until a path is set. A failed write costs only the saved copy: the new values
 * stay and the listeners still hear of them.
 */
#include "engine/platform/Settings.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SafeFile.h"
#include "engine/platform/Storage.h"

namespace eng {

namespace {
using Json = nlohmann::json;
namespace fs = std::filesystem;

bool WriteWhole(const std::string& path, const std::string& text, std::string& error) {
    if (SafeFile::Write(path, text, error)) return true;
    error = "cannot write " + error;
    return false;
}
}  // namespace

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

std::string Settings::Encode(const Values& v) {
    const Json j = {{"fullscreen", v.fullscreen},
                    {"width", v.width},
                    {"height", v.height},
                    {"vsync", v.vsync},
                    {"ads", v.ads}};
    return j.dump(2) + "\n";
}

bool Settings::Decode(const std::string& text, Values& out, std::string& why) {
    // Starting from defaults means a field that is absent or bad ends up as its default, not as
    // whatever the caller had in `out`.
    out = Values{};
    // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    std::vector<std::string> bad;
    const auto flag = [&](const char* name, bool& field) {
        if (!j.contains(name)) return;
        if (j[name].is_boolean())
            field = j[name].get<bool>();
        else
            bad.push_back(name);
    };
    const auto side = [&](const char* name, int& field, int least) {
        if (!j.contains(name)) return;
        const Json& v = j[name];
        // The range is tested before narrowing: 4294968576 cut to a 32-bit int would pass as 1280.
        // A number written as 1280.0 is not an integer here and is refused.
        if (v.is_number_integer() && v.get<long long>() >= least && v.get<long long>() <= kMaxSide)
            field = v.get<int>();
        else
            bad.push_back(name);
    };
    flag("fullscreen", out.fullscreen);
    side("width", out.width, kMinWidth);
    side("height", out.height, kMinHeight);
    flag("vsync", out.vsync);
    flag("ads", out.ads);
    if (bad.empty()) return true;
    why = "bad value of";
    // With width and ads both wrong this gives: bad value of "width", "ads".
    for (std::size_t i = 0; i < bad.size(); ++i) why += (i ? ", \"" : " \"") + bad[i] + "\"";
    return false;
}

void Settings::Load(const std::string& path) {
    path_ = path;
    values_ = Values{};
    damaged_ = false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    // Even when Decode returns false it has already stored the fields that were good, so nothing
    // is reset here.
    if (!Decode(text.str(), values_, why)) {
        damaged_ = true;
        Log::Warning("settings: " + path + ": " + why +
                     "; using the defaults there (the file is kept until a " + "setting is changed)");
    }
}

bool Settings::Change(const Values& next, std::string* error) {
    const Values before = values_;
    values_ = next;
    std::string why;
    bool written = false;
    if (path_.empty()) {
        why = "no settings folder (neither XDG_CONFIG_HOME nor HOME is set)";
    } else {
        const fs::path dir = fs::path(path_).parent_path();
        if (dir == fs::path(Storage::configPath()))
            written = Storage::MakeConfigDir(why);
        else {
            std::error_code ec;
            fs::create_directories(dir, ec);
            // Asks whether the folder is there now, because create_directories also returns false
            // for one that already existed.
            written = fs::is_directory(dir, ec);
            if (!written) why = "cannot create the settings folder " + dir.string();
        }
        // Has to come before the write, which takes over the same path.
        if (written && damaged_) {
            std::error_code ec;
            fs::rename(path_, path_ + ".bad", ec);
        }
        // Skipped when the folder step failed, so `why` still holds that reason.
        written = written && WriteWhole(path_, Encode(values_), why);
        if (written) damaged_ = false;
    }
    if (!written) {
        Log::Warning("settings: " + why);
        if (error) *error = why;
    }
    // Setting equal values still writes the file but calls no listener.
    if (!(before == values_))
        for (std::size_t i = 0; i < listeners_.size(); ++i) listeners_[i].second(before, values_);
    return written;
}

// Ids count up from 1 and are not reused after a removal, so an old id cannot remove a newer
// listener.
int Settings::AddListener(Listener fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void Settings::RemoveListener(int id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->first == id) {
            listeners_.erase(it);
            return;
        }
}

}  // namespace eng
