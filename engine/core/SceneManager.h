#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace eng {

// Handle of an asynchronous scene load. progress runs from 0 to 1; the new scene replaces
// the old one at the frame boundary when the load completes.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }

private:
    friend class SceneManager;
    float progress_ = 0;
    bool done_ = false;
};

// Scenes by build index. Every load replaces every object of the current scene; the
// scheduler's pending calls and sequences go with it.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static SceneManager& Get();

    void Register(int buildIndex, std::string name, Builder build);
    bool HasScene(int buildIndex) const;
    int sceneCount() const;

    // Replaces the current scene at the next frame boundary.
    void LoadScene(int buildIndex);
    // Loads over a few frames, reporting progress; replaces the scene when done.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene* activeScene() const { return active_.get(); }
    // The scene that the next ProcessPending puts in place, or -1 (none requested, or an
    // asynchronous load still has frames to go).
    int dueIndex() const { return pendingIndex_ >= 0 && asyncFramesLeft_ == 0 ? pendingIndex_ : -1; }
    // Scenes loaded so far: tells a new scene from the one before even when the new one
    // lands at the old one's address.
    std::uint64_t loads() const { return loads_; }
    // Applies a requested load (called by the engine between frames).
    void ProcessPending();
    // Drops the current scene and every registration (tests).
    void Reset();

private:
    struct Entry {
        int index;
        std::string name;
        Builder build;
    };
    void Replace(int buildIndex);
    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    std::uint64_t loads_ = 0;
    int pendingIndex_ = -1;
    int asyncFramesLeft_ = 0;
    std::shared_ptr<AsyncOperation> pendingOp_;
};

}  // namespace eng
