#pragma once

// The game's window: the class desktops match it to its menu entry by (the desktop entry's
// StartupWMClass), and its icon, the desktop icon's SVG (dist/linux/castlewatch.svg), built in
// so that a window from any tree, installed or not, shows the castle.
inline constexpr const char* kWindowClass = "castlewatch";
extern const char kWindowIconSvg[];
