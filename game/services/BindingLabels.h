#pragma once
#include <string>
#include <string_view>

#include "engine/ui/InputDevice.h"

// What to call a binding's key or pad button on screen ("J", "Space", "X", "D-pad left"): the
// desktop's live bindings when the window has loaded them, else the game's defaults read as
// text (headless runs never open SDL for this). Empty for touch, or a binding with nothing on
// that device.
namespace BindingLabels {

std::string For(std::string_view binding, eng::InputDevice device);
// The same for the device used last.
std::string ForLast(std::string_view binding);

}  // namespace BindingLabels
