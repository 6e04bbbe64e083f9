#pragma once
#include <string>
#include <vector>

namespace eng {
class GameObject;
class Image;
class Scene;
}  // namespace eng

// The loading picture with its progress bar, on a canvas of its own above everything else.
namespace LoadingPanel {

struct Parts {
    eng::GameObject* background = nullptr;  // imgLoadBG: the whole picture
    eng::Image* bar = nullptr;              // imgLoadBar: fill 0..1
};

// `shown`: visible from the start (the loading scene) or hidden until a scene change starts.
Parts Build(eng::Scene& scene, bool shown);

// Every picture the panel shows: the first frame of the game, so they can be drawn ahead.
std::vector<std::string> ArtPaths();

}  // namespace LoadingPanel
