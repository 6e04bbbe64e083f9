#pragma once

// The one way out of a level or the kingdom for the level's own buttons (exit, the win and
// lose panels' back-to-kingdom and retry). `level` is a map level 1..75, or 0 for the
// kingdom. A level beyond the profile's mapLevel is locked and ignored; otherwise the
// scene's advertisement is released (the interstitial in a level, the banner in the
// kingdom) and scene `level` + 1 is loaded.
//
// For now it asks the scene manager straight away. Once the stage map's level selection
// (UILevelsManager, with its loading bar) exists, this body becomes a call of its
// OnButtonLevelPressed(level) and every caller gets the loading screen unchanged.
void GoToLevelScene(int level);
