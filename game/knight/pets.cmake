# The pet taken along: the followers, the fighters and their blows.
set(CW_AREA_SOURCES
  PetController.cpp
  PetController2.cpp
  PetSwordController.cpp
  PetsController.cpp
)
