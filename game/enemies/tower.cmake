# The siege tower and its parts.
set(CW_AREA_SOURCES
  SiegeObjectController.cpp
  SiegeTowerController.cpp
  WoodController.cpp
)
