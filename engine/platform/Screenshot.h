#pragma once
#include <cstdint>
#include <string>

namespace eng {

struct ScreenshotRequest {
    std::string scene;  // a NamedScenes name
    std::string file;   // PNG to write
    float seconds = 0;  // of play before the picture
    int width = 1280, height = 720;
    std::uint64_t seed = 1;
};

// Builds the scene, brings it to the screen its name promises (NamedScenes' setup), plays it
// headless for the given seconds more, draws it with SDL's software
// renderer (no display, no SDL_Init) and writes a PNG. False with a reason in `error`.
bool TakeScreenshot(const ScreenshotRequest& request, std::string& error);

}  // namespace eng
