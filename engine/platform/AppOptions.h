#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// What the desktop game was started with. RunGame parses the command line into Current();
// storage reads dataDir from there, the window its mode, the game its seed.
struct AppOptions {
    enum class WindowMode { kDefault, kWindowed, kFullscreen };
    WindowMode windowMode = WindowMode::kDefault;
    std::optional<std::uint64_t> seed;
    std::string dataDir;  // empty: the platform's private data directory
    std::string scene;    // a named scene to run instead of the game (sandbox)
    int width = 1280, height = 720;
    int frames = 0;  // quit after this many display frames (0: run until closed)

    static AppOptions& Current();
};

// Parses --windowed, --fullscreen, --seed N, --data-dir DIR, --scene NAME, --size WxH and
// --frames N. On an unknown flag or a bad value returns false and says why in `error`.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);

}  // namespace eng
