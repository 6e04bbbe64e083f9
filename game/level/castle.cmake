# The castle and the princess on its walls.
set(CW_AREA_SOURCES
  CastleController.cpp
  PrincessController.cpp
)
