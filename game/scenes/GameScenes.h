#pragma once

// Registers the game's scenes: scene 1 the kingdom and scenes 2..76 the map levels with the
// scene manager, and "kingdom" and "level/N" with the named scenes for screenshots.
void RegisterGameScenes();
