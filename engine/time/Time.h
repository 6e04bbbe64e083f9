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

    // Game seconds since start-up.
    static float time() { return time_; }
    // Game seconds of the current frame (0 while paused).
    static float deltaTime() { return deltaTime_; }
    static float fixedDeltaTime() { return kFixedSeconds; }
    static float unscaledDeltaTime() { return kFrameSeconds; }
    static float unscaledTime() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    static std::uint64_t frameCount() { return frameCount_; }

    // Engine side: advances one logic frame and returns how many physics steps it demands.
    static int AdvanceFrame();
    // Back to zero, scale 1 (tests, a new run).
    static void Reset();

private:
    static inline float time_ = 0;
    static inline double preciseTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledTime_ = 0;
    static inline float timeScale_ = 1;
    static inline double fixedAccumulator_ = 0;
    static inline std::uint64_t frameCount_ = 0;
};

}  // namespace eng
