/*
 * Drives a background scene load as a per-frame routine and maps its progress to a bar.
 */
#include "game/menus/LoadingSequence.h"

#include <algorithm>
#include <memory>

#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"

// Progress 0.45 gives a half-full bar; values from 0.9 to 1 are clamped to full.
float LoadBarFill(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

eng::Routine LoadSceneWithBar(int sceneIndex, eng::Image* bar) {
    std::shared_ptr<eng::AsyncOperation> op = eng::SceneManager::Get().LoadSceneAsync(sceneIndex);
    while (!op->isDone()) {
        // A null bar only skips the drawing; the scene still loads.
        if (bar) bar->SetFillAmount(LoadBarFill(op->progress()));
        co_await eng::NextFrame{};
    }
}
