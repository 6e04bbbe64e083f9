#pragma once

// Registers the game's scenes with the scene manager in their order (0 the loading screen,
// 1 the kingdom, N + 1 map level N), and "kingdom" and "level/N" with the named scenes for
// screenshots. Safe to call again: a registration replaces the one before.
void RegisterGameScenes();

namespace eng {
class Scene;
}
// Scene 0 as the game starts it: the loading screen, with the save notice over it.
void BuildGameLoadingScene(eng::Scene& scene);
