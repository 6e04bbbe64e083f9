#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/InputQueue.h"

namespace eng {

// The input a scene's UI took, frame by frame: everything a player (or a bot) did to it.
// Pointer positions are kept as fractions of the output, so a run recorded in one window
// size plays back in another; bindings by name, since ids are handed out per process;
// a widget pressed directly by its place among the live widgets, which the same scene
// built the same way hands out in the same order.
struct InputRecording {
    struct Event {
        std::uint32_t frame = 0;  // frames since recording started, from 1
        InputEvent::Type type = InputEvent::Type::PointerMove;
        PointerKind kind = PointerKind::Mouse;
        std::int64_t pointerId = -1;
        std::uint16_t x = 0, y = 0;  // 0..65535 across the output
        std::int32_t index = -1;     // binding name (into `bindings`) or live widget
        bool operator==(const Event&) const = default;
    };
    std::vector<std::string> bindings;
    std::vector<Event> events;
    bool operator==(const InputRecording&) const = default;

    // Compact bytes: frame deltas and ids as variable-length integers, a few bytes an event.
    std::vector<std::uint8_t> Encode() const;
    // False (and why) for bytes that are not a recording this code wrote: cut short, ids out
    // of range, frames running backwards, an unknown event type.
    static bool Decode(std::span<const std::uint8_t> bytes, InputRecording& out, std::string* error);
};

}  // namespace eng
