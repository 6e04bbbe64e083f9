#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/AppOptions.h"

namespace eng {

// The player's desktop settings, kept apart from the save (which holds progress and the two
// volumes): settings.json in the settings folder (Storage::configPath()).
//
//   {"fullscreen": false, "width": 1280, "height": 720, "vsync": true, "ads": false}
//
// A missing file means defaults and says nothing. A damaged one (not JSON, not an object, a
// value of the wrong kind or out of range) gives defaults for what is wrong and one warning,
// and stays as it is until the player changes a setting.
class Settings {
public:
    struct Values {
        bool fullscreen = false;
        int width = 1280, height = 720;  // the window's size when not full screen
        bool vsync = true;
        bool ads = false;  // the ads stand-in, off on the desktop unless asked for
        bool operator==(const Values&) const = default;
    };
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kMinWidth = kMinWindowWidth, kMinHeight = kMinWindowHeight;
    static constexpr int kMaxSide = 16384;

    // The game's settings (loaded by the game at start-up; defaults until then).
    static Settings& Current();

    // Reads `path`; see above for what a missing or damaged file gives.
    void Load(const std::string& path);
    // Makes `next` current and writes the file (the settings folder made if missing). Returns
    // false, with the reason in `error`, when the file could not be written; the values still
    // hold for this run. A damaged file is kept aside as settings.json.bad first.
    bool Change(const Values& next, std::string* error = nullptr);

    const Values& values() const { return values_; }
    const std::string& path() const { return path_; }
    bool damaged() const { return damaged_; }

    // Told of every change, with the old and new values (the window applies full screen).
    using Listener = std::function<void(const Values& before, const Values& now)>;
    int AddListener(Listener fn);
    void RemoveListener(int id);

    // Text of a file holding `v`.
    static std::string Encode(const Values& v);
    // Reads `text`; false when any of it is damaged, `why` naming what (the rest still read).
    static bool Decode(const std::string& text, Values& out, std::string& why);

private:
    Values values_;
    std::string path_;
    bool damaged_ = false;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
};

}  // namespace eng
