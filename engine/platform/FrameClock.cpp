#include "engine/platform/FrameClock.h"

namespace eng {

int FrameClock::Advance(double realSeconds) {
    if (realSeconds > 0) accumulator_ += realSeconds;
    // A hair of tolerance: a 60 Hz display measured at 16.6 ms must still give one frame a tick.
    const double eps = frame_ * 0.02;
    int frames = 0;
    while (accumulator_ + eps >= frame_ && frames < maxFrames_) {
        accumulator_ -= frame_;
        ++frames;
    }
    if (frames == maxFrames_ && accumulator_ > frame_) accumulator_ = 0;  // drop what we cannot catch up
    if (accumulator_ < 0) accumulator_ = 0;
    return frames;
}

}  // namespace eng
