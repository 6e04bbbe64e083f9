#pragma once

// For verbs that show no window and play no sound (play, replay --headless, screenshot,
// campaign): SDL's dummy drivers unless the user named others, no clip synthesized and no
// sound device opened. Sound never changes the game's state, so outcomes are the same.
// Call before anything builds a scene.
void UseHeadlessDrivers();
