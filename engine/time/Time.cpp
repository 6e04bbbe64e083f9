/*
 * Advances the game clock by one logic frame and works out how many physics steps that frame owes.
 * Totals are summed in double and then narrowed to float, so the float getters do not pile up
 * rounding.
 */
#include "engine/time/Time.h"

namespace eng {

namespace {
constexpr double kFrame = 1.0 / 60.0;
constexpr double kFixed = 0.02;
// Absorbs the rounding of repeated additions: 6 frames of 1/60 s make exactly 5 steps.
constexpr double kStepSlack = 1e-9;
}  // namespace

int Time::AdvanceFrame() {
    ++frameCount_;
    preciseUnscaled_ += kFrame;
    unscaledTime_ = static_cast<float>(preciseUnscaled_);
    const double scaled = kFrame * static_cast<double>(timeScale_);
    deltaTime_ = kFrameSeconds * timeScale_;
    preciseTime_ += scaled;
    time_ = static_cast<float>(preciseTime_);
    fixedAccumulator_ += scaled;
    int steps = 0;
    while (fixedAccumulator_ >= kFixed - kStepSlack) {
        fixedAccumulator_ -= kFixed;
        if (++steps == kMaxStepsPerFrame) {
            // A leftover below one step carries over. At scale 12 a frame adds 0.2 s, eight steps
            // use 0.16, and the remaining 0.04 is dropped.
            if (fixedAccumulator_ >= kFixed) fixedAccumulator_ = 0;
            break;
        }
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    return steps;
}

void Time::Reset() {
    time_ = 0;
    preciseTime_ = 0;
    deltaTime_ = 0;
    unscaledTime_ = 0;
    preciseUnscaled_ = 0;
    timeScale_ = 1;
    fixedAccumulator_ = 0;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace eng
