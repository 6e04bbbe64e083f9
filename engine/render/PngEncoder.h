#pragma once
#include <cstdint>
#include <string>

namespace eng {

// Encodes rows of 32-bit 0x00RRGGBB pixels (`pitch` bytes apart) as a PNG into `png`, with cairo,
// which the art library loads anyway. False with a reason in `error` when cairo cannot be loaded
// or refuses the picture.
bool EncodePng(const void* pixels, int width, int height, int pitch, std::string& png, std::string* error);

}  // namespace eng
