# The cannon on the knight's back arm, its balls and their explosions.
set(CW_AREA_SOURCES
  BackCannonController.cpp
  CannonBallController.cpp
  CannonExplosionController.cpp
)
