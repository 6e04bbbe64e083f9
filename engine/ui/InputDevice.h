#pragma once
#include <cstdint>

namespace eng {

// The kind of device the player touched last, so the screen can name the keys or pad buttons
// he is using, or show nothing extra to a thumb on the glass.
enum class InputDevice : std::uint8_t { Keyboard, Pad, Touch };

// What the input backends saw last; a desktop game starts at the keyboard.
InputDevice LastInputDevice();
void NoteInputDevice(InputDevice device);
// Goes up each time the device changes, for those who redraw on a change.
std::uint32_t InputDeviceChanges();

}  // namespace eng
