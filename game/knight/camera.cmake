# The camera that follows the knight and the background layers that slide against it.
set(CW_AREA_SOURCES
  CameraFollow.cpp
  ParallaxController.cpp
)
