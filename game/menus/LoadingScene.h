#pragma once

namespace eng {
class Scene;
}

// Scene 0, the first of the game: the loading picture while the save file is made sure of,
// then the kingdom.
void BuildLoadingScene(eng::Scene& scene);
