/*
 * Remembers the last reported device and counts real switches; repeated reports of the same device
 * leave the count alone.
 */
#include "engine/ui/InputDevice.h"

namespace eng {
namespace {

InputDevice last = InputDevice::Keyboard;
std::uint32_t changes = 0;

}  // namespace

InputDevice LastInputDevice() { return last; }

void NoteInputDevice(InputDevice device) {
    if (device == last) return;
    last = device;
    ++changes;
}

std::uint32_t InputDeviceChanges() { return changes; }

}  // namespace eng
