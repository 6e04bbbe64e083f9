#pragma once
#include "engine/time/Scheduler.h"

namespace eng {
class Image;
}

// Loads a scene in the background and fills `bar` with the progress each frame until the new
// scene takes over. The engine's progress reaches 0.9 once the data is in (the rest is the
// switch itself), so the bar is full at 0.9. Run it as a sequence of the component that owns
// the bar; it ends with the old scene.
eng::Routine LoadSceneWithBar(int sceneIndex, eng::Image* bar);

// The bar's fill for an engine load progress.
float LoadBarFill(float progress);
