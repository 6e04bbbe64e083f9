#pragma once

namespace eng {

// Turns real elapsed time into whole logic frames of fixed length. A stall (a dragged window,
// a debugger) is clamped, so it never turns into a burst of catch-up frames.
class FrameClock {
public:
    explicit FrameClock(double frameSeconds = 1.0 / 60.0, int maxFramesPerTick = 4)
        : frame_(frameSeconds), maxFrames_(maxFramesPerTick) {}

    // Adds `realSeconds` and returns how many logic frames to run now.
    int Advance(double realSeconds);
    // Fraction of a frame left over (0..1), for smoothing if ever wanted.
    double leftover() const { return accumulator_ / frame_; }
    void Reset() { accumulator_ = 0; }

private:
    double frame_;
    int maxFrames_;
    double accumulator_ = 0;
};

}  // namespace eng
