#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

// The smallest window the game makes: below it the HUD's text cannot be read.
constexpr int kMinWindowWidth = 320, kMinWindowHeight = 180;

// What the desktop game was started with. RunGame parses the command line into Current();
// storage reads dataDir from there, the window its mode, the game its seed.
struct AppOptions {
    enum class WindowMode { kDefault, kWindowed, kFullscreen };
    WindowMode windowMode = WindowMode::kDefault;
    std::optional<std::uint64_t> seed;
    std::string dataDir;     // empty: the platform's private data directory
    std::string contentDir;  // empty: wherever the content locator finds it
    std::string scene;       // a named scene to run instead of the game (sandbox)
    int width = 1280, height = 720;
    bool sizeGiven = false;  // --size: it wins over the size in the settings
    bool ads = false;        // --ads: the ads stand-in, whatever the settings say
    int frames = 0;          // quit after this many display frames (0: run until closed)

    static AppOptions& Current();
};

// One option of the game: its name, the name of its value in the help ("DIR"; empty for a
// flag), a line of help, and how it lands in AppOptions. A new option is one entry in the
// table of AppOptions.cpp.
struct AppOptionSpec {
    const char* name;
    const char* value;
    const char* help;
    // Stores `value` (empty for a flag); false with the reason in `error` when it is bad.
    bool (*apply)(AppOptions& out, const std::string& value, std::string& error);
};
std::span<const AppOptionSpec> AppOptionSpecs();

// Applies one option by name. False, with the reason in `error`, for an unknown name or a bad value.
bool ApplyAppOption(const std::string& name, const std::string& value, AppOptions& out, std::string& error);

// Parses a whole command line of game options ("--name value" or "--name=value"). On an
// unknown flag or a bad value returns false and says why in `error`.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);

}  // namespace eng
