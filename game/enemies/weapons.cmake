# The enemies' swords, the rammer's weapon, and the pooled arrows and thrown objects.
set(CW_AREA_SOURCES
  ArrowController.cpp
  ProjectileController.cpp
  SwordController.cpp
  RamController.cpp
  WeaponHits.cpp
)
