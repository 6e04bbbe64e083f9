#pragma once
#include <cstdint>
#include <vector>

#include "engine/ui/InputQueue.h"
#include "engine/ui/InputRecording.h"

namespace eng {

// Notes every event the UI takes while it runs. One at a time; frames are counted on the
// game clock from the frame Start is called before.
class InputRecorder {
public:
    // Room enough for a long level, so recording allocates nothing mid-game.
    static constexpr std::size_t kReserveEvents = 1u << 15;
    static void Start();
    // The events since Start; recording stops.
    static InputRecording Stop();
    static bool recording();
};

// Feeds a recording to the UI in place of live input: on each frame the UI takes exactly
// what it took on that frame when recorded, and nothing from the devices.
class InputPlayer {
public:
    static void Start(InputRecording recording);
    static void Stop();
    static bool playing();
    // Frames since Start (the frame about to run is this + 1).
    static std::uint32_t frame();
    // Whether every recorded event has been delivered.
    static bool exhausted();
};

namespace detail {
// The UI hands over what it took this frame (output size in pixels): a recorder notes it,
// a player swaps in the recorded frame.
void OnInputTaken(std::vector<InputEvent>& events, int outputWidth, int outputHeight);
}  // namespace detail

}  // namespace eng
