#pragma once

struct SDL_Window;

namespace eng {

// What the X server itself says of a window: SDL reports the size it asked for, which a
// server without a window manager may never have given (full screen on a bare X server).
namespace X11Geometry {
// The window's size on the X server; false when it is not an X11 window or Xlib is not there.
bool ShownSize(SDL_Window* window, int& w, int& h);
}  // namespace X11Geometry

}  // namespace eng
