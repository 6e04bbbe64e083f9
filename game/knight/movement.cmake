# The knight's set-up, per-frame loop, displays, running, jump and landing.
set(CW_AREA_SOURCES
  KnightController.cpp
  KnightControllerMovement.cpp
)
