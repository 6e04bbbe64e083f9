# The five other enemy kinds: hunter-thrower, patroller, trooper, rammer and rider.
set(CW_AREA_SOURCES
  ThrowerController.cpp
  PatrollerController.cpp
  TrooperController.cpp
  RammerController.cpp
  RiderController.cpp
)
