#pragma once

// The one way out of a level or the kingdom for the level's own buttons (exit, the win and
// lose panels' back-to-kingdom and retry). `level` is a map level 1..75, or 0 for the
// kingdom. A level beyond the profile's mapLevel is locked and ignored; otherwise the
// scene's advertisement is released (the interstitial in a level, the banner in the
// kingdom) and scene `level` + 1 is loaded.
//
// With a stage map manager in the scene (UILevelsManager) this is its OnButtonLevelPressed,
// loading screen and bar included; a scene without one switches straight away. That manager
// never calls back in here, so the two cannot recurse.
void GoToLevelScene(int level);
