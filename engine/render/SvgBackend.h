#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// The SVG rasterizer under SvgDocument: librsvg on the desktop, the small built-in one in the
// browser build, which has no librsvg (one of SvgBackendRsvg.cpp, SvgBackendNano.cpp is built).
namespace eng::SvgBackend {

// Parses `bytes`: the document, or null with the reason in `error`. Sets `size` (SVG pixels)
// from the width and height, else the viewBox; leaves it alone when neither is given.
void* Parse(std::string_view bytes, Vec2& size, std::string* error);
void Free(void* document);
// The whole document stretched to w x h into `argb` (resized to w*h), straight alpha.
bool Rasterize(const void* document, int w, int h, std::vector<std::uint32_t>& argb, std::string* error);

}  // namespace eng::SvgBackend
