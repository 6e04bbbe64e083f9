# The pet taken along: the followers, the fighters and their blows.
set(CW_AREA_SOURCES
  FighterPetController.cpp
  FollowerPetController.cpp
  PetSwordController.cpp
  PetsController.cpp
)
