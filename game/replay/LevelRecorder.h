#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Records every map level played in the window into one directory and keeps the last few.
// A level starts the way a headless level run starts it: the clock from zero, the random
// stream reseeded, the recorder on, the scene built before its first frame. So a recording
// made here replays headless (LevelRun with a replay) to the same state hash.
//
//   LevelRecorder recorder(dataDir + "/replays");
//   loop.SetFrameRunner([&](int due) { for (...) { recorder.BeforeFrame(); Engine::Frame(); } });
//   ...
//   recorder.Finish();  // the window closed mid-level
class LevelRecorder {
public:
    static constexpr int kKeep = 10;
    static constexpr const char* kExtension = ".cwreplay";

    explicit LevelRecorder(std::string directory);
    ~LevelRecorder();
    LevelRecorder(const LevelRecorder&) = delete;
    LevelRecorder& operator=(const LevelRecorder&) = delete;

    // At a frame boundary, before the frame. When a scene is about to replace the current one,
    // the running level's recording is finished first; when that scene is a map level, it is
    // built now, on a fresh clock and seed, and recorded from its first frame.
    void BeforeFrame();
    // Finishes the running recording, if any (the game is closing).
    void Finish();

    bool recording() const { return level_ > 0; }
    // The file the last finished level went to (empty before one), and the last failure.
    const std::string& lastSaved() const { return lastSaved_; }
    const std::string& lastError() const { return lastError_; }

    // The recordings in `directory`, oldest first.
    static std::vector<std::string> List(const std::string& directory);

private:
    void Start(int level, int sceneIndex);
    void Prune();

    std::string directory_;
    int level_ = 0;  // the level being recorded, 0 when none
    std::uint64_t seed_ = 0;
    bool network_ = false;
    std::vector<std::uint8_t> startRecord_;
    std::string lastSaved_, lastError_;
};
