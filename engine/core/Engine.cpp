#include "engine/core/Engine.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"

namespace eng {

Scene* Engine::scene() { return SceneManager::Get().activeScene(); }

void Engine::Frame() {
    // The clock moves first: everything in frame k, Starts included, sees frame k's time.
    const int steps = Time::AdvanceFrame();
    SceneManager::Get().ProcessPending();
    // A load requested during this frame takes effect at the next frame boundary, so the
    // scene stays the same for the whole frame.
    Scene* s = scene();
    if (!s) return;
    s->RunPendingStarts();
    for (int i = 0; i < steps; ++i) {
        Time::SetInFixedStep(true);
        s->FixedUpdateAll();
        s->StepSystems(Time::kFixedSeconds);
        Time::SetInFixedStep(false);
    }
    s->UpdateAll();
    s->scheduler().RunDue();
    s->ApplyPending();
    s->LateUpdateAll();
    s->EndFrame();
}

void Engine::RunFrames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void Engine::RunSeconds(float seconds) {
    if (seconds <= 0) return;
    // Whole frames; the slack absorbs float input (0.8f is 48.0000007 frames, not 49).
    const int frames = static_cast<int>(std::ceil(static_cast<double>(seconds) * 60.0 - 1e-3));
    RunFrames(frames);
}

}  // namespace eng
