/*
 * Keeps scene builders by index and at most one waiting load. LoadScene and LoadSceneAsync only
 * record a request; ProcessPending counts its frames down, then hands it to Replace, which
 * destroys the active scene before building the next. A newer request overwrites an older one,
 * whose handle is marked done.
 */
#include "engine/core/SceneManager.h"

#include <string>

#include "engine/core/Log.h"

namespace eng {

namespace {
// An asynchronous load reports progress over this many frames (reaching 0.9 when the data
// is in, as loading screens expect) and replaces the scene on the frame after.
constexpr int kAsyncFrames = 3;
}  // namespace

SceneManager& SceneManager::Get() {
    static SceneManager instance;
    return instance;
}

// Registering an index again overwrites its entry in place, so indices stay unique.
void SceneManager::Register(int buildIndex, std::string name, Builder build) {
    for (auto& e : entries_)
        if (e.index == buildIndex) {
            e.name = std::move(name);
            e.build = std::move(build);
            return;
        }
    entries_.push_back({buildIndex, std::move(name), std::move(build)});
}

bool SceneManager::HasScene(int buildIndex) const {
    for (auto& e : entries_)
        if (e.index == buildIndex) return true;
    return false;
}

int SceneManager::sceneCount() const { return static_cast<int>(entries_.size()); }

void SceneManager::LoadScene(int buildIndex) {
    if (pendingOp_) pendingOp_->done_ = true;  // superseded
    pendingOp_.reset();
    pendingIndex_ = buildIndex;
    asyncFramesLeft_ = 0;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (pendingOp_) pendingOp_->done_ = true;
    pendingOp_ = std::make_shared<AsyncOperation>();
    pendingIndex_ = buildIndex;
    asyncFramesLeft_ = kAsyncFrames;
    return pendingOp_;
}

void SceneManager::ProcessPending() {
    if (pendingIndex_ < 0) return;
    if (asyncFramesLeft_ > 0) {
        // With kAsyncFrames at 3, three calls report 0.3, 0.6 and 0.9; the fourth replaces the
        // scene.
        --asyncFramesLeft_;
        if (pendingOp_)
            pendingOp_->progress_ = 0.9f * static_cast<float>(kAsyncFrames - asyncFramesLeft_) / kAsyncFrames;
        return;
    }
    // The request leaves the members before Replace runs, so a load requested while the new scene
    // builds or begins stays pending for the next call.
    const int index = pendingIndex_;
    auto op = std::move(pendingOp_);
    pendingIndex_ = -1;
    pendingOp_.reset();
    Replace(index);
    if (op) {
        op->progress_ = 1;
        op->done_ = true;
    }
}

void SceneManager::Replace(int buildIndex) {
    const Entry* entry = nullptr;
    for (auto& e : entries_)
        if (e.index == buildIndex) entry = &e;
    // Checked before the reset below, so an unknown index leaves the current scene running.
    if (!entry) {
        Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // The old scene goes first, with its objects, calls and sequences.
    active_.reset();
    active_ = std::make_unique<Scene>(entry->index, entry->name);
    ++loads_;
    // Register can reallocate entries_ or overwrite this very entry, so the call runs on a copy
    // and entry must not be used after it.
    Builder build = entry->build;  // the builder may register scenes
    build(*active_);
    active_->Begin();
}

// loads_ is left alone, so its count still tells scenes apart across a reset.
void SceneManager::Reset() {
    active_.reset();
    entries_.clear();
    pendingIndex_ = -1;
    asyncFramesLeft_ = 0;
    pendingOp_.reset();
}

}  // namespace eng
