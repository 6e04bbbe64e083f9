#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace eng {

class Selectable;

// Input for bots and tests. Everything goes through the same queue and the same widgets as
// a player's touches and keys, so a cover over a button blocks a script too. Events are
// delivered at the start of the next frame, in the order they were made.
namespace ScriptedInput {
// Holds or lets go of the widget bound to `binding` ("Jump"), like a key would.
void Press(std::string_view binding);
void Release(std::string_view binding);
// Press then release: a click on the next frame.
void Tap(std::string_view binding);

// Holds or lets go of a widget directly (a touch at its centre).
void PressWidget(const Selectable& widget);
void ReleaseWidget(const Selectable& widget);
void TapWidget(const Selectable& widget);

// A touch finger at an output-pixel position (drags, two-finger cases).
void FingerDown(std::int64_t fingerId, Vec2 screenPos);
void FingerMove(std::int64_t fingerId, Vec2 screenPos);
void FingerUp(std::int64_t fingerId, Vec2 screenPos);
}  // namespace ScriptedInput

}  // namespace eng
