#pragma once
#include <cstdint>

namespace eng {

// The game clock. The logic frame has a fixed length (1/60 s) whatever the display does;
// game time advances by that length times the time scale. Time scale 0 (pause) stops game
// time, physics steps and scheduled calls, while frames still run so the UI answers.
class Time {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;
    static constexpr float kFixedSeconds = 0.02f;
    // At most this many physics steps per frame; a larger debt is dropped, so a huge time
    // scale cannot stall a frame.
    static constexpr int kMaxStepsPerFrame = 8;

    // Game seconds since start-up.
    static float time() { return time_; }
    // The same in double precision; the scheduler's due times use it so that 180 frames of
    // 1/60 s land exactly on 3 s.
    static double preciseTime() { return preciseTime_; }
    // Game seconds of the current frame (0 while paused); kFixedSeconds inside FixedUpdate
    // and the systems' physics step.
    static float deltaTime() { return inFixedStep_ ? kFixedSeconds : deltaTime_; }
    static float fixedDeltaTime() { return kFixedSeconds; }
    static float unscaledDeltaTime() { return kFrameSeconds; }
    static float unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static bool paused() { return timeScale_ == 0; }
    static std::uint64_t frameCount() { return frameCount_; }
    static bool inFixedStep() { return inFixedStep_; }

    // Engine side: advances one logic frame and returns how many physics steps it demands.
    static int AdvanceFrame();
    // Engine side: brackets one physics step (FixedUpdate and the systems' FixedStep).
    static void SetInFixedStep(bool on) { inFixedStep_ = on; }
    // Back to zero, scale 1 (tests, a new run).
    static void Reset();

private:
    static inline float time_ = 0;
    static inline double preciseTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledTime_ = 0;
    static inline double preciseUnscaled_ = 0;
    static inline float timeScale_ = 1;
    static inline double fixedAccumulator_ = 0;
    static inline std::uint64_t frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace eng
