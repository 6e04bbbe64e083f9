# Window, display loop, screenshots and the gallery.
set(CW_PLATFORM_WINDOW_SOURCES
  AppOptions.cpp
  FrameClock.cpp
  Gallery.cpp
  GameWindow.cpp
  MainLoop.cpp
  NamedScenes.cpp
  PlatformEvents.cpp
  Screenshot.cpp
  TextSprite.cpp
)
