# Coins dropped by enemies and the supply pig with its barrel and supplies.
set(CW_AREA_SOURCES
  CoinController.cpp
  PigController.cpp
  BarrelController.cpp
  SelfDisable.cpp
)
