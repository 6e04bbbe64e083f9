# Floating digits, pooled one-shot effects and the scenery of the battle and the kingdom.
set(CW_AREA_SOURCES
  BirdController.cpp
  EffectController.cpp
  FireworkController.cpp
  GatesController.cpp
  HouseController.cpp
  NumberController.cpp
  PlaceReceiver.cpp
  Rotate.cpp
  SelfDestruction.cpp
)
